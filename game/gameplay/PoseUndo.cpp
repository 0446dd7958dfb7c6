/*
 * Keeps the poses to go back to in a deque whose back is the newest: Remember pushes there, Settle
 * and Undo take from there, and the front falls off when there are too many. A step is pushed
 * before anyone knows whether the drag will change anything, so each Remember needs a Settle once
 * the drag ends. The player gives and restores the joints' records; the handles' places and the
 * tether's marks are kept beside them.
 */
#include "game/gameplay/PoseUndo.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/SceneObject.h"
#include "game/gameplay/DragControl.h"
#include "game/gameplay/HandleTether.h"
#include "game/gameplay/InverseKinematic.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/TuningField.h"

#include <cmath>

namespace GameAssets::Scripts::GamePlay {

namespace {

/// World units and the cosine of half a turn's angle: a tap's pointer rounding moves a handle by
/// less than this, a drag a player sees by far more.
constexpr float STILL_DISTANCE = 1e-4f;
constexpr float STILL_TURN = 1.0f - 1e-7f;

// Compares record by record, so the same joints in another order count as a change. The dot
// product's sign is dropped because q and -q are the same rotation.
bool SamePose(const std::vector<TransformSaver::TransformInfo>& a, const std::vector<TransformSaver::TransformInfo>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto& x = a[i];
        const auto& y = b[i];
        if (x.name != y.name || pw::Vec3::distance(x.pos, y.pos) > STILL_DISTANCE ||
            std::abs(pw::Quat::dot(x.rot, y.rot)) < STILL_TURN || pw::Vec3::distance(x.scale, y.scale) > STILL_DISTANCE) {
            return false;
        }
    }
    return true;
}

} // namespace

// At least 1, since with 0 Remember would drop the step it had just pushed.
void PoseUndo::RegisterFields() {
    pw::ComponentTypes::global().add<PoseUndo>("PoseUndo").field("mostSteps", TuningField(&PoseUndo::mostSteps, 1, 1000));
}

PoseUndo* PoseUndo::Of(pw::World& world) {
    Player::Player* player = Player::Player::Instance(world);
    return player ? player->object().component<PoseUndo>() : nullptr;
}

void PoseUndo::Remember() {
    const Player::Player* player = object().component<Player::Player>();
    if (!player || player->WinStarted()) return;
    const HandleTether* tether = object().component<HandleTether>();
    Step step{player->PoseRecords(), {}, tether ? tether->Placed() : std::vector<bool>{}};
    for (const auto& ref : player->inverseKinematics) {
        const DragControl* handle = ref ? ref->Handle() : nullptr;
        // A solver without a handle still gets an entry, so that index i means the same solver in
        // Undo.
        step.handles.push_back(handle ? handle->transform().position() : pw::Vec3{});
    }
    _steps.push_back(std::move(step));
    while (_steps.size() > static_cast<std::size_t>(mostSteps)) _steps.pop_front();
}

// Looks at the joints alone: a handle that moved without bending anything leaves no step.
void PoseUndo::Settle() {
    const Player::Player* player = object().component<Player::Player>();
    if (player && !_steps.empty() && SamePose(_steps.back().pose, player->PoseRecords())) _steps.pop_back();
}

bool PoseUndo::Undo() {
    Player::Player* player = object().component<Player::Player>();
    if (!player || player->WinStarted() || _steps.empty()) return false;
    const Step before = std::move(_steps.back());
    _steps.pop_back();
    // The joints alone would not do: the handles would stay where the drag ended, and the solvers
    // would pull the limbs back to them.
    player->RestorePose(before.pose);
    for (std::size_t i = 0; i < player->inverseKinematics.size() && i < before.handles.size(); ++i) {
        InverseKinematic* ik = player->inverseKinematics[i].get();
        if (DragControl* handle = ik ? ik->Handle() : nullptr) handle->transform().setPosition(before.handles[i]);
    }
    if (HandleTether* tether = object().component<HandleTether>()) tether->SetPlaced(before.placed);
    return true;
}

} // namespace GameAssets::Scripts::GamePlay
