/*
 * Drives one bystander through the integer "State" of its animator: 1 for talking, 2 for walking,
 * 3 for the reaction. Talking and the walk are started by game events subscribed in whenCreated,
 * while SetBeHeek is called directly. The walk is a looping tween on the transform that
 * ReturnToStart resets after each loop, and SetBeHeek ends it by killing the transform's tweens.
 */
#include "game/gameplay/Npc.h"

#include "engine/animation/AnimationController.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Log.h"
#include "engine/core/RequiredReference.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/motion/Tweens.h"
#include "engine/physics/Collidable.h"
#include "game/core/GameEvent.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/TuningField.h"
#include "game/helpers/AnimatorHelper.h"

#include <cmath>

namespace GameAssets::Scripts::GamePlay {

using ::GameAssets::Scripts::GameEvent::GameEvent;

namespace {

constexpr float WALK_END_LOCAL_X = -13.0f;
constexpr float TURN_SECONDS = 0.5f;
constexpr float DEGREES_PER_RADIAN = 57.29578f;

} // namespace

void Npc::RegisterFields() {
    pw::ComponentTypes::global()
        .add<Npc>("Npc")
        .field("animator", &Npc::animator)
        .field("areaStartMove", &Npc::areaStartMove)
        .field("moveSpeed", TuningField(&Npc::moveSpeed, 0.0f, 1000.0f))
        .field("move", &Npc::move)
        .field("heek", &Npc::heek);
}

void Npc::whenCreated() {
    // `move` is read only here, so setting it later does not stop a bystander that has already
    // subscribed from walking.
    if (!move) GameEvent::Of(world()).OnStartMove.subscribe(GameEvent::StartMove::bind<&Npc::SetPosition>(*this));
    GameEvent::Of(world()).OnTalking.subscribe(GameEvent::Talking::bind<&Npc::Talking>(*this));
}

// Both unconditionally: `move` may have changed since creation, and a stale subscription would
// outlive this component.
void Npc::whenDestroyed() {
    GameEvent::Of(world()).OnStartMove.unsubscribe(GameEvent::StartMove::bind<&Npc::SetPosition>(*this));
    GameEvent::Of(world()).OnTalking.unsubscribe(GameEvent::Talking::bind<&Npc::Talking>(*this));
}

void Npc::SetState(int value) {
    if (pw::AnimationController* controller = animator.get()) {
        controller->setInteger("State", value);
        return;
    }
    pw::logNotSet("Npc", object(), "animator");
}

void Npc::Talking() {
    SetState(1);
    // The callback captures the world and not this component, so it does not depend on the
    // bystander still being there. Without an animator no callback is registered, and this
    // bystander does not raise CameraMove.
    if (pw::AnimationController* controller = animator.get())
        GameHelper::AnimatorHelper::OnComplete(*controller, [&w = world()] { GameEvent::DoCameraMove(w); }, 0.0f);
}

void Npc::SetPosition() {
    SetState(2);
    // The loop callback can run after the component is gone, so it holds a Ref and checks it
    // instead of capturing `this`.
    const pw::Ref<Npc> self(this);
    world()
        .system<pw::Tweens>()
        .moveLocalX(transform(), WALK_END_LOCAL_X, moveSpeed)
        .setLoops(-1)
        .onLoop([self] {
            if (self) self->ReturnToStart();
        })
        .setRemoveOnComplete(true);
}

void Npc::ReturnToStart() {
    const pw::Collidable* area = areaStartMove.get();
    if (!area) {
        pw::logNotSet("Npc", object(), "areaStartMove");
        return;
    }
    const pw::Vec3 start = area->transform().position();
    const pw::Vec3 here = transform().position();
    // Only x and z come from the area; keeping its own y leaves the bystander at its present
    // height.
    transform().setPosition({start.x, here.y, start.z});
}

void Npc::SetBeHeek() {
    heek = true;
    auto& tweens = world().system<pw::Tweens>();
    // Must come before the rotate below, which runs on the same transform and would otherwise be
    // killed too. It also comes before the pose check, so the walk stops even when there is no
    // pose to turn from.
    tweens.kill(transform());
    const Player::Player* player = Player::Player::Instance(world());
    const pw::Transform* pose = player ? player->playerPose.get() : nullptr;
    if (!pose) {
        pw::Log::error("Npc: [" + object().path() + "] no current player pose to turn from");
        return;
    }
    const pw::Vec3 b = transform().position();
    const pw::Vec3 p = pose->position();
    // The yaw of the direction from the pose to the bystander, brought into 0..360 and then
    // reduced by 90, so the result lies between -90 and 270. A bystander 2 units along +x from the
    // pose gives 90 - 90 = 0; one 2 units along -x gives -90 + 360 = 270, then 180.
    const float a = std::fmod(std::atan2(b.x - p.x, b.z - p.z) * DEGREES_PER_RADIAN + 360.0f, 360.0f) - 90.0f;
    tweens.rotate(transform(), {0.0f, a, 0.0f}, TURN_SECONDS);
    pw::Log::info("be heek");
    SetState(3);
}

} // namespace GameAssets::Scripts::GamePlay
