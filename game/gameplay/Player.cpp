/*
 * Runs the posable character through a round by answering game events. whenCreated saves the
 * untouched skeleton to the world's prefs, and DoInitiation later starts the solvers and opens the
 * round screen. During a drag, DoUpdateLimbDrag moves the handles and CheckWin passes the sum from
 * Measure to the screen. Replay loads the saved records and hands them to RestorePose. Measure and
 * the solver loops rely on the lists gathered by Initiation, and the win itself is left to
 * PlayerWinSequence.
 */
#include "game/gameplay/Player.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/Log.h"
#include "engine/core/RequiredReference.h"
#include "engine/physics/Collidable.h"
#include "engine/render/EffectVolume.h"
#include "engine/render/Visual.h"
#include "game/core/GameEvent.h"
#include "game/gameplay/HandleTether.h"
#include "game/gameplay/InverseKinematic.h"
#include "game/gameplay/PlayerTap.h"
#include "game/gameplay/PlayerWinSequence.h"
#include "game/gameplay/PoseUndo.h"
#include "game/gameplay/TransformSaver.h"
#include "game/gameplay/TuningField.h"
#include "game/ui/UIGameStart.h"
#include "game/ui/UIHelper.h"
#include "game/ui/UIManager.h"

#include <algorithm>

namespace GameAssets::Scripts::GamePlay::Player {

using ::GameAssets::Scripts::GameEvent::GameEvent;
using GameHelper::UIHelper;

namespace {

// Parents come before their children, with the root first. whenCreated and PoseRecords both use
// this walk, so their records cover the same transforms in the same order.
void collectPreOrder(pw::Transform& t, std::vector<pw::Transform*>& out) {
    out.push_back(&t);
    for (pw::SceneObject* child : UIHelper::Children(t)) collectPreOrder(child->transform(), out);
}

// Records are matched by name and the first match wins, so transforms sharing a name would all
// receive the same values. A transform without a record keeps its own values, and its children are
// still visited.
void restorePreOrder(pw::Transform& t, const std::vector<TransformSaver::TransformInfo>& records) {
    const auto record = std::find_if(records.begin(), records.end(),
                                     [&t](const TransformSaver::TransformInfo& r) { return r.name == t.object().name(); });
    if (record != records.end()) {
        t.setLocalPosition(record->pos);
        t.setLocalRotation(record->rot);
        t.setLocalScale(record->scale);
    }
    for (pw::SceneObject* child : UIHelper::Children(t)) restorePreOrder(child->transform(), records);
}

} // namespace

void Player::RegisterFields() {
    pw::ComponentTypes::global()
        .add<Player>("Player")
        .field("stat", &Player::stat)
        .field("inverseKinematics", &Player::inverseKinematics)
        .field("colliders", &Player::colliders)
        .field("playerPose", &Player::playerPose)
        .field("finalPoseHip", &Player::finalPoseHip)
        .field("playerPoseHip", &Player::playerPoseHip)
        .field("canvasLv", &Player::canvasLv)
        .field("canvasLv2", &Player::canvasLv2)
        .field("uitalk", &Player::uitalk)
        .field("vongtron", &Player::vongtron)
        .field("radius", &Player::radius)
        .field("delay", TuningField(&Player::delay, 0.0f, 60.0f))
        .field("speed", TuningField(&Player::speed, 0.0f, 100.0f))
        .field("npctalk1", &Player::npctalk1)
        .field("npctalk2", &Player::npctalk2)
        .field("npctalk3", &Player::npctalk3)
        .field("cameraMove", &Player::cameraMove)
        .field("cameraRotation", &Player::cameraRotation)
        .field("rotate", &Player::rotate)
        .field("ppvolume", &Player::ppvolume)
        .field("body", &Player::body);
}

// ---- lifecycle --------------------------------------------------------------------------------

void Player::Initiation() {
    BaseCharacter::Initiation();
    // Both lists are rebuilt from empty, so running this again adds no duplicates. The order in
    // which the colliders are found decides the pairing in Measure, so the player pose's markers
    // have to precede the target's in the hierarchy.
    inverseKinematics.clear();
    for (InverseKinematic* ik : object().componentsInChildren<InverseKinematic>()) inverseKinematics.emplace_back(ik);
    colliders.clear();
    for (pw::Collidable* c : object().componentsInChildren<pw::Collidable>()) colliders.emplace_back(c);
}

void Player::editorValidate() {
    BaseCharacter::editorValidate();
    // The default radius of 3 gives a uniform scale of 0.042.
    if (pw::Transform* marker = vongtron.get()) marker->setLocalScale(pw::Vec3::one() * (radius * 0.014f));
}

// Null also when the world's current controls are not a Player.
Player* Player::Instance(pw::World& world) { return dynamic_cast<Player*>(PlayerControls::Of(world)); }

void Player::whenCreated() {
    BaseCharacter::whenCreated();
    const auto* screens = GameManager::UIManager::Instance(world());
    _uiGameStart = screens ? screens->GetUI<GameUI::UIGameStart::UIGameStart>() : nullptr;
    // Claims the slot only when it is empty, so a second player created later does not displace
    // the first.
    if (pw::Ref<pw::Component>& current = PlayerControls::Slot(world()); !current) current = this;
    Subscribe(true);
    pw::Transform* hips = playerPoseHip.get();
    if (!hips) {
        pw::logNotSet("Player", object(), "playerPoseHip");
        return;
    }
    std::vector<pw::Transform*> skeleton;
    collectPreOrder(*hips, skeleton);
    // This is the snapshot Replay loads, so it has to be taken before any limb is posed. A player
    // without playerPoseHip has returned above, already subscribed but with nothing saved.
    TransformSaver::SaveTransform(world().prefs(), skeleton);
}

void Player::whenDestroyed() {
    // Clears the slot only if it holds this player; another one may be the current player.
    if (pw::Ref<pw::Component>& current = PlayerControls::Slot(world()); current.get() == this) current.reset();
    Subscribe(false);
}

// The win sequence subscribes its own handler to Winner, between Initiation and Talking.
void Player::Subscribe(bool on) {
    // The same bound handlers serve both branches, so each unsubscribe names exactly what was
    // subscribed. A new event needs a line in both.
    const auto limb = GameEvent::UpdateLimbDrag::bind<&Player::DoUpdateLimbDrag>(*this);
    const auto check = GameEvent::CheckWin::bind<&Player::CheckWin>(*this);
    const auto start = GameEvent::Initiation::bind<&Player::DoInitiation>(*this);
    const auto win = GameEvent::Winner::bind<&Player::DoWin>(*this);
    const auto talk = GameEvent::Talking::bind<&Player::OnTalking>(*this);
    if (on) {
        GameEvent::Of(world()).OnUpdateLimbDrag.subscribe(limb);
        GameEvent::Of(world()).OnCheckWin.subscribe(check);
        GameEvent::Of(world()).OnInitiation.subscribe(start);
        GameEvent::Of(world()).OnWinner.subscribe(win);
        GameEvent::Of(world()).OnTalking.subscribe(talk);
    } else {
        GameEvent::Of(world()).OnUpdateLimbDrag.unsubscribe(limb);
        GameEvent::Of(world()).OnCheckWin.unsubscribe(check);
        GameEvent::Of(world()).OnInitiation.unsubscribe(start);
        GameEvent::Of(world()).OnWinner.unsubscribe(win);
        GameEvent::Of(world()).OnTalking.unsubscribe(talk);
    }
}

// ---- round ------------------------------------------------------------------------------------

void Player::DoUpdateLimbDrag(bool head) {
    for (const auto& ref : inverseKinematics) {
        InverseKinematic* ik = ref.get();
        if (!ik) continue;
        const bool isHead = head && ik->object().name().find("Head") != std::string::npos;
        // UpdateLimbs stands first in the condition so that it runs for every solver. The handle
        // is then moved if it returned false, or in any case for an object with "Head" in its name
        // when `head` is set.
        if (!ik->UpdateLimbs() || isHead) ik->UpdateDragPosition();
    }
}

float Player::Measure() const {
    const std::size_t n = colliders.size();
    float sum = 0.0f;
    if (n > 1) {
        const std::size_t half = n / 2;
        for (std::size_t i = 0; i < half; ++i) {
            const pw::Collidable* mine = colliders[i].get();
            // With 6 colliders, indices 0, 1 and 2 are compared with 3, 4 and 5; distances of 0.5,
            // 0.25 and 0.25 give 1.0. A pair with a missing end or differing names adds nothing,
            // and fewer than two colliders give 0.
            const pw::Collidable* target = colliders[i + half].get();
            if (!mine || !target || mine->object().name() != target->object().name()) continue;
            sum += pw::Vec3::distance(mine->transform().position(), target->transform().position());
        }
    }
    return sum;
}

void Player::CheckWin() {
    // The only place that stores the sum, so AllDistance stays at the last CheckWin even when
    // Measure is called elsewhere.
    _allDistance = Measure();
    if (auto* screen = _uiGameStart.get()) screen->UpdateComplete(_allDistance);
}

void Player::Replay() {
    // Does nothing unless a handle was pressed since the last replay; clearing the flag makes a
    // second call in a row a no-op.
    if (!haschance) return;
    haschance = false;
    const auto records = TransformSaver::LoadTransform(world().prefs());
    // Without a saved snapshot the empty list leaves every bone where it is, but the solvers are
    // still switched off and on and their handles updated.
    RestorePose(records ? *records : std::vector<TransformSaver::TransformInfo>{});
    // The start pose again: the limbs hang from the body until placed anew.
    if (HandleTether* tether = object().component<HandleTether>()) tether->Loosen();
}

bool Player::Undo() {
    PoseUndo* undo = object().component<PoseUndo>();
    // False both without a PoseUndo component and when that component's own Undo returns false.
    return undo && undo->Undo();
}

void Player::ForgetUndo() {
    if (PoseUndo* undo = object().component<PoseUndo>()) undo->Clear();
}

std::vector<TransformSaver::TransformInfo> Player::PoseRecords() const {
    pw::Transform* hips = playerPoseHip.get();
    if (!hips) return {};
    std::vector<pw::Transform*> skeleton;
    collectPreOrder(*hips, skeleton);
    return TransformSaver::Capture(skeleton);
}

void Player::RestorePose(const std::vector<TransformSaver::TransformInfo>& records) {
    // Every solver is off before the first bone is written and comes back on only after the whole
    // skeleton is restored, so no handle is placed from a half-restored pose.
    for (const auto& ik : inverseKinematics) {
        if (ik) ik->setEnabled(false);
    }
    if (pw::Transform* hips = playerPoseHip.get()) restorePreOrder(*hips, records);
    for (const auto& ref : inverseKinematics) {
        if (InverseKinematic* ik = ref.get()) {
            ik->setEnabled(true);
            ik->UpdateDragPosition();
        }
    }
}

void Player::StartPosing() {
    for (const auto& ik : inverseKinematics) {
        if (ik) ik->Init();
    }
}

void Player::DoInitiation() {
    // The solvers are started before the screen is shown and the pose measured.
    StartPosing();
    if (pw::SceneObject* canvas = canvasLv.get()) canvas->setOwnActive(true);
    for (const auto* hidden : {&uitalk, &npctalk1, &npctalk2, &npctalk3}) {
        if (pw::SceneObject* o = hidden->get()) o->setOwnActive(false);
    }
    if (auto* screens = GameManager::UIManager::Instance(world())) screens->HideAllAndShowUI(General::UIType::UIGameStart);
    // The round opens on the pose's real measure, not on an empty bar.
    if (auto* screen = _uiGameStart.get()) screen->ShowMeasure(Measure());
}

void Player::OnTalking() {
    if (pw::SceneObject* talk = uitalk.get()) talk->setOwnActive(true);
}

void Player::Heek() { PlayerTap::Heek(*this); }

// _clickedwin is what WinStarted reports; this class only gives it its initial false and hands it
// to the win sequence here.
void Player::DoWin() { PlayerWinSequence::DoWin(*this, ppvolume, body, _clickedwin); }

void Player::AutoFit(const pw::Transform& origin, pw::Transform& target) { PlayerWinSequence::AutoFit(origin, target); }

} // namespace GameAssets::Scripts::GamePlay::Player
