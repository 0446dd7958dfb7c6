#include "game/gameplay/HandleTether.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/SceneObject.h"
#include "game/gameplay/DragControl.h"
#include "game/gameplay/InverseKinematic.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/TuningField.h"

#include <algorithm>

namespace GameAssets::Scripts::GamePlay {

namespace {

/// The bone a limb's chain stands on: the parent of its first bone. A hips chain moves only by its
/// own handle, so it stands where it is.
const pw::Transform* StandsOn(const InverseKinematic& solver) {
    if (solver.hips) return nullptr;
    const pw::Transform* bone = &solver.transform();
    for (int i = 0; i <= solver.chainBones && bone; ++i) bone = bone->parent();
    return bone;
}

} // namespace

void HandleTether::RegisterFields() {
    pw::ComponentTypes::global()
        .add<HandleTether>("HandleTether")
        .field("slack", TuningField(&HandleTether::slack, 0.0f, 10.0f))
        .field("standing", &HandleTether::standing);
}

bool HandleTether::Standing(const InverseKinematic& solver) const {
    return solver.hips || std::find(standing.begin(), standing.end(), solver.object().name()) != standing.end();
}

bool HandleTether::Learn() {
    const Player::Player* player = _player.on(object());
    if (!player || player->inverseKinematics.empty()) return false;
    std::vector<pw::Vec3> hanging;
    for (const auto& ref : player->inverseKinematics) {
        const InverseKinematic* ik = ref.get();
        if (!ik || !ik->Handle()) return false;
        const pw::Transform* on = StandsOn(*ik);
        hanging.push_back(on ? on->worldToLocal().transformPoint(ik->transform().position()) : pw::Vec3{});
    }
    _hanging = std::move(hanging);
    _held.assign(_hanging.size(), false);
    Loosen();
    return true;
}

void HandleTether::Loosen() {
    const Player::Player* player = _player.on(object());
    if (!player || player->inverseKinematics.size() != _hanging.size()) return;
    _placed.clear();
    for (const auto& ref : player->inverseKinematics) _placed.push_back(ref && Standing(*ref));
}

void HandleTether::SetPlaced(const std::vector<bool>& placed) {
    if (placed.size() == _placed.size()) _placed = placed;
}

// Before the hips' solve: a placed end is judged on the pose its solver left last frame.
void HandleTether::everyFrame() {
    if (_hanging.empty() && !Learn()) return;
    const Player::Player* player = _player.on(object());
    if (!player || player->inverseKinematics.size() != _hanging.size()) return;
    for (std::size_t i = 0; i < _hanging.size(); ++i) {
        InverseKinematic* ik = player->inverseKinematics[i].get();
        const DragControl* handle = ik ? ik->Handle() : nullptr;
        if (!handle || !ik->ownEnabled()) continue;
        if (handle->Held()) {
            _held[i] = true;
            continue;
        }
        // A release places the end where the drag left it.
        if (_held[i]) _placed[i] = true;
        _held[i] = false;
        if (_placed[i] && pw::Vec3::distance(handle->transform().position(), ik->transform().position()) > slack) {
            ik->UpdateDragPosition();
        }
    }
}

// After the hips' solve, before the limbs': the hanging handles follow the bones they hang from.
void HandleTether::afterFrame() {
    const Player::Player* player = _player.on(object());
    if (!player || player->inverseKinematics.size() != _hanging.size()) return;
    for (std::size_t i = 0; i < _hanging.size(); ++i) {
        const InverseKinematic* ik = player->inverseKinematics[i].get();
        DragControl* handle = ik ? ik->Handle() : nullptr;
        const pw::Transform* on = ik ? StandsOn(*ik) : nullptr;
        if (!handle || !on || _placed[i] || handle->Held() || !ik->ownEnabled()) continue;
        handle->transform().setPosition(on->localToWorld().transformPoint(_hanging[i]));
    }
}

} // namespace GameAssets::Scripts::GamePlay
