/*
 * Runs the win as a coroutine owned by the task system, and later as tween callbacks. Run retires
 * the handles, snaps the pose, waits, starts the bloom and clears the outline, waits again and
 * starts the camera move; the end of that move calls Showcase. From then on the coroutine is
 * finished and only the tween's handle to the player links the steps. Every step looks up its
 * scene objects when it begins, and stopsAt logs the first one missing and ends the sequence
 * there, leaving earlier effects in place.
 */
#include "game/gameplay/PlayerWinSequence.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/motion/Tweens.h"
#include "engine/render/Camera.h"
#include "engine/render/EffectVolume.h"
#include "engine/render/Material.h"
#include "engine/render/Visual.h"
#include "engine/tasks/Tasks.h"
#include "engine/tasks/Wait.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameEvent.h"
#include "game/core/GameManager.h"
#include "game/gameplay/InverseKinematic.h"
#include "game/gameplay/Player.h"
#include "game/ui/UIGameStart.h"
#include "game/ui/UIHelper.h"
#include "game/ui/UIManager.h"

#include <string>
#include <vector>

namespace GameAssets::Scripts::GamePlay::Player {

using GameHelper::UIHelper;

namespace {

constexpr double BLOOM_PEAK = 105.0;

// The one line a stopped sequence writes.
bool stopsAt(const Player& player, bool present, const char* what) {
    // The result is the reverse of `present`: true means stop, so a caller can return on it
    // directly.
    if (!present) pw::Log::error("Player: [" + player.object().path() + "] win sequence stopped: " + what + " is not set");
    return !present;
}

void hide(const pw::Ref<pw::SceneObject>& object) {
    if (pw::SceneObject* o = object.get()) o->setOwnActive(false);
}

} // namespace

// The flag goes up before the task starts, so a second call is ignored while the first still runs,
// and also after it stopped early. Run takes its handles by value because a coroutine keeps its
// parameters in its frame, and this call has returned long before the last wait ends.
void PlayerWinSequence::DoWin(Player& player, pw::Ref<pw::EffectVolume> ppvolume, pw::Ref<pw::Visual> body, bool& clickedwin) {
    if (clickedwin) return;
    clickedwin = true;
    player.world().system<pw::Tasks>().run(Run(pw::Ref<Player>(player), std::move(ppvolume), std::move(body)),
                                           "win sequence", player);
}

// Only the children and what lies below them are written, not `target` itself, which is why Snap
// copies the hips separately. Each origin child goes to the first target child of its name; if two
// origin children share a name, both write to that same one and the later wins.
void PlayerWinSequence::AutoFit(const pw::Transform& origin, pw::Transform& target) {
    const std::vector<pw::SceneObject*> xs = UIHelper::Children(origin);
    const std::vector<pw::SceneObject*> ys = UIHelper::Children(target);
    if (xs.empty() || ys.empty()) return;
    for (const pw::SceneObject* x : xs) {
        for (pw::SceneObject* y : ys) {
            if (y->name() != x->name()) continue;
            y->transform().setLocalPosition(x->transform().localPosition());
            y->transform().setLocalRotation(x->transform().localRotation());
            AutoFit(x->transform(), y->transform());
            break;
        }
    }
}

// The player owns the task, so the frame is dropped with the player and `player` stays live
// wherever the body resumes.
pw::DetachedTask PlayerWinSequence::Run(pw::Ref<Player> player, pw::Ref<pw::EffectVolume> ppvolume, pw::Ref<pw::Visual> body) {
    Player& p = *player;
    // Comes before the checks below, so the handles are retired even when a missing hip ends the
    // sequence.
    for (const auto& ref : p.inverseKinematics) {
        if (InverseKinematic* ik = ref.get()) {
            ik->Destroy();
            ik->setEnabled(false);
        }
    }
    pw::Transform* target = p.finalPoseHip.get();
    pw::Transform* own = p.playerPoseHip.get();
    // Snap dereferences both hips unchecked, so this test has to stand before it. The second hip
    // is not examined once the first is found missing, hence a single log line.
    if (stopsAt(p, target, "finalPoseHip") || stopsAt(p, own, "playerPoseHip")) co_return;
    if (!Snap(p)) co_return;
    co_await pw::waitSeconds(p.delay);

    // The volume and the body are resolved only now, after the wait, since either may have gone in
    // the meantime. If just the body is missing, the bloom already started still runs to its end.
    if (!StartBloom(p, ppvolume.get())) co_return;
    pw::Visual* outlined = body.get();
    if (stopsAt(p, outlined, "body")) co_return;
    outlined->material().setFloat("_Outline", 0.0f);
    co_await pw::waitSeconds(p.delay);

    PlayCameraMove(p);
}

// Copies local values for the joints, the hips and the hips' parent, so the player's pose takes
// the target's shape while staying under its own ancestors.
bool PlayerWinSequence::Snap(Player& player) {
    const pw::Transform& target = *player.finalPoseHip;
    pw::Transform& own = *player.playerPoseHip;
    AutoFit(target, own);
    own.setLocalPosition(target.localPosition());
    own.setLocalRotation(target.localRotation());
    const pw::Transform* targetParent = target.parent();
    pw::Transform* ownParent = own.parent();
    // The joints and hips have already been copied by now; a missing parent stops the sequence but
    // does not undo that.
    if (stopsAt(player, targetParent && ownParent, "the parent of a pose's hips")) return false;
    ownParent->setLocalPosition(targetParent->localPosition());
    ownParent->setLocalRotation(targetParent->localRotation());
    return true;
}

bool PlayerWinSequence::StartBloom(Player& player, pw::EffectVolume* ppvolume) {
    if (stopsAt(player, ppvolume, "ppvolume")) return false;
    // The tween callbacks run on later frames, so they hold copied handles and test them on each
    // call instead of keeping raw pointers or the player.
    const pw::Ref<pw::EffectVolume> volume(ppvolume);
    const pw::Ref<pw::SceneObject> canvas = player.canvasLv;
    const pw::Ref<pw::SceneObject> canvas2 = player.canvasLv2;
    // The swell takes half of `delay`, while Run waits a whole one before moving the camera: with
    // a delay of 2 the bloom peaks at 1 and the camera starts at 2.
    player.world()
        .system<pw::Tweens>()
        .animate<double>(
            ppvolume, [volume] { return volume ? static_cast<double>(volume->profile.bloom.intensity) : 0.0; },
            [volume](double v) {
                if (volume) volume->profile.bloom.intensity = static_cast<float>(v);
            },
            BLOOM_PEAK, player.delay * 0.5f)
        .onComplete([canvas, canvas2] {
            // Without the first canvas neither is hidden; a missing second canvas is simply passed
            // over by hide.
            if (!canvas) return;
            hide(canvas);
            hide(canvas2);
        });
    return true;
}

void PlayerWinSequence::PlayCameraMove(Player& player) {
    const auto* manager = GameManager::GameManager::Instance(player.world());
    pw::Camera* camera = manager ? manager->Camera() : nullptr;
    if (stopsAt(player, camera, "the game camera")) return;
    auto& tweens = player.world().system<pw::Tweens>();
    pw::Transform& view = camera->transform();
    const pw::Ref<Player> self(player);
    // The turn is joined to the move, so both run together, and `speed` is their duration: a
    // larger value makes a slower glide. Showcase follows when the pair is done, provided the
    // player still exists.
    tweens.sequence()
        .append(tweens.move(view, player.cameraMove, player.speed))
        .join(tweens.rotate(view, player.cameraRotation, player.speed))
        .onComplete([self] {
            if (self) Showcase(*self);
        });
}

void PlayerWinSequence::Showcase(Player& player) {
    pw::Transform* marker = player.vongtron.get();
    if (stopsAt(player, marker, "vongtron")) return;
    // The marker is switched on before the screen is looked up, so it stays visible even if the
    // sequence stops at the next check.
    marker->object().setOwnActive(true);
    auto* screens = GameManager::UIManager::Instance(player.world());
    auto* screen = screens ? screens->GetUI<GameUI::UIGameStart::UIGameStart>() : nullptr;
    if (stopsAt(player, screen, "the in-round screen")) return;
    screen->Heek2();
    GameManager::AudioManager::PlayVibrate(player.world(), General::VibrationType::Success);
    GameEvent::GameEvent::DoStartMove(player.world());
}

} // namespace GameAssets::Scripts::GamePlay::Player
