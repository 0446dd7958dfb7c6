#include "game/gameplay/InverseKinematic.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/Instantiator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Plane.h"
#include "game/core/GameEvent.h"
#include "game/core/GameManager.h"
#include "game/gameplay/DragControl.h"
#include "game/gameplay/TuningField.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace GameAssets::Scripts::GamePlay {

using pw::Quat;
using pw::Transform;
using pw::Vec3;

void InverseKinematic::RegisterFields() {
    pw::ComponentTypes::global()
        .add<InverseKinematic>("InverseKinematic")
        .field("bones", &InverseKinematic::bones)
        .field("pole", &InverseKinematic::pole)
        .field("dragControlPrefab", &InverseKinematic::dragControlPrefab)
        .field("chainBones", &InverseKinematic::chainBones)
        .field("iterations", TuningField(&InverseKinematic::iterations, 0, 1000))
        .field("delta", &InverseKinematic::delta)
        .field("snapBackStrength", &InverseKinematic::snapBackStrength)
        .field("updateLimbs", &InverseKinematic::updateLimbs)
        .field("hips", &InverseKinematic::hips);
}

// ---- root space -------------------------------------------------------------------------------
// The root is read anew on every conversion: in hips mode it is the end bone itself, which the
// write-back turns while it works.

Vec3 InverseKinematic::GetPositionRootSpace(const Transform& t) const {
    const Transform* root = _root.get();
    return root ? root->rotation().inverse() * (t.position() - root->position()) : t.position();
}

void InverseKinematic::SetPositionRootSpace(Transform& t, Vec3 position) const {
    const Transform* root = _root.get();
    t.setPosition(root ? root->rotation() * position + root->position() : position);
}

// The inverse of what SetRotationRootSpace takes; the start rotations are kept in this form.
Quat InverseKinematic::GetRotationRootSpace(const Transform& t) const {
    const Transform* root = _root.get();
    return root ? t.rotation().inverse() * root->rotation() : t.rotation().inverse();
}

void InverseKinematic::SetRotationRootSpace(Transform& t, Quat rotation) const {
    const Transform* root = _root.get();
    t.setRotation(root ? root->rotation() * rotation : rotation);
}

// ---- set-up -----------------------------------------------------------------------------------

void InverseKinematic::Init() {
    if (hips) chainBones = static_cast<int>(bones.size());
    if (chainBones < 0 || (hips && bones.empty())) {
        if (_refusedChainBones != chainBones) {
            pw::Log::error("InverseKinematic: [" + object().path() + "] the chain needs at least one segment, got " +
                           std::to_string(chainBones));
        }
        _refusedChainBones = chainBones;
        return;
    }
    if (!FindRoots()) return;
    if (!_target && !CreateHandle()) return;
    _refusedChainBones.reset();

    const std::size_t joints = static_cast<std::size_t>(chainBones) + 1;
    _startRotationBone.assign(joints, Quat::identity());
    _startDirection.assign(joints, Vec3::zero());
    _positions.assign(joints, Vec3::zero());
    _bones.assign(joints, nullptr);
    _bonesLength.assign(joints - 1, 0.0f);
    MeasureChain();
}

bool InverseKinematic::FindRoots() {
    Transform* root = &transform();
    Transform* root2 = root;
    if (hips) {
        for (std::size_t i = 0; i < bones.size(); ++i) {
            if (bones[i].bone) continue;
            pw::Log::error("InverseKinematic: [" + object().path() + "] bones[" + std::to_string(i) + "] has no bone");
            return false;
        }
    } else {
        for (int i = 0; i <= chainBones; ++i) {
            root = root ? root->parent() : nullptr;
            if (i == chainBones - 1) root2 = root;
        }
        // Only the root above the first bone may be missing (the solver then works in world space).
        if (!root2) {
            pw::Log::error("InverseKinematic: [" + object().path() + "] the chain needs " + std::to_string(chainBones) +
                           " ancestors above its end");
            return false;
        }
    }
    _root = root;
    _root2 = root2;
    return true;
}

bool InverseKinematic::CreateHandle() {
    if (!dragControlPrefab) {
        pw::Log::error("InverseKinematic: [" + object().path() + "] dragControlPrefab is not set");
        return false;
    }
    pw::Result<pw::SceneObject*> made = pw::instantiate(world(), *dragControlPrefab);
    if (!made) {
        pw::Log::error("InverseKinematic: [" + object().path() + "] the handle could not be made: " + made.error());
        return false;
    }
    pw::SceneObject& handleObject = *made.value();
    DragControl* handle = handleObject.component<DragControl>();
    if (!handle) {
        pw::Log::error("InverseKinematic: [" + object().path() + "] dragControlPrefab carries no DragControl");
        handleObject.destroy();
        return false;
    }
    handleObject.setName("Drag Control " + object().name());
    handle->SetCenter(transform(), *_root2);
    pw::Ref<InverseKinematic> self(this);
    handle->SetAction(
        [self] {
            if (InverseKinematic* ik = self.get()) ik->UpdateDragPosition();
        },
        [self] {
            if (InverseKinematic* ik = self.get()) ik->OnDrag();
        });
    _dragControl = handle;
    _target = &handleObject.transform();
    SetPositionRootSpace(*_target, GetPositionRootSpace(transform()));
    return true;
}

void InverseKinematic::MeasureChain() {
    _startRotationTarget = GetRotationRootSpace(*_target);
    _completeLength = 0.0f;
    const int last = chainBones;
    Transform* current = &transform();
    for (int i = last; i >= 0; --i) {
        const auto at = static_cast<std::size_t>(i);
        _bones[at] = current;
        _startRotationBone[at] = GetRotationRootSpace(*current);
        if (i == last) {
            _startDirection[at] = GetPositionRootSpace(*_target) - GetPositionRootSpace(*current);
        } else {
            _startDirection[at] = GetPositionRootSpace(*_bones[at + 1]) - GetPositionRootSpace(*current);
            _bonesLength[at] = _startDirection[at].length();
            _completeLength += _bonesLength[at];
        }
        current = hips ? bones[static_cast<std::size_t>(std::max(i - 1, 0))].bone.get() : current->parent();
    }
}

// ---- solve ------------------------------------------------------------------------------------

void InverseKinematic::everyFrame() {
    if (hips) UpdateIK();
}

void InverseKinematic::afterFrame() {
    if (!hips) UpdateIK();
}

void InverseKinematic::UpdateIK() {
    if (!_target) return;
    if (static_cast<std::size_t>(chainBones) != _bonesLength.size() || chainBones < 0) {
        if (_refusedChainBones == chainBones) return;
        Init();
        if (!_target || static_cast<std::size_t>(chainBones) != _bonesLength.size()) return;
    }
    const std::size_t n = _bones.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Transform* bone = _bones[i].get();
        if (!bone) return;  // a joint was destroyed under the solver
        _positions[i] = GetPositionRootSpace(*bone);
    }
    const Vec3 target = GetPositionRootSpace(*_target);
    const Quat targetRotation = GetRotationRootSpace(*_target);

    _passes = 0;
    if ((target - GetPositionRootSpace(*_bones[0])).sqrLength() >= _completeLength * _completeLength) {
        LayOutStraight(target);
    } else {
        SnapBack();
        _passes = RunPasses(target);
    }
    if (pole) ApplyPole();
    WriteBack(targetRotation);
}

void InverseKinematic::LayOutStraight(Vec3 target) {
    const Vec3 direction = (target - _positions[0]).normalized();
    for (std::size_t i = 1; i < _positions.size(); ++i) {
        _positions[i] = _positions[i - 1] + direction * _bonesLength[i - 1];
    }
}

void InverseKinematic::SnapBack() {
    const float strength = std::clamp(snapBackStrength, 0.0f, 1.0f);
    for (std::size_t i = 0; i + 1 < _positions.size(); ++i) {
        _positions[i + 1] = Vec3::lerpUnclamped(_positions[i + 1], _positions[i] + _startDirection[i], strength);
    }
}

int InverseKinematic::RunPasses(Vec3 target) {
    const std::size_t last = _positions.size() - 1;
    const float stopSquared = delta * delta;
    int passes = 0;
    while (passes < iterations) {
        for (std::size_t i = last; i >= 1; --i) {
            _positions[i] = i == last ? target
                                      : _positions[i + 1] + (_positions[i] - _positions[i + 1]).normalized() * _bonesLength[i];
        }
        for (std::size_t i = 1; i <= last; ++i) {
            _positions[i] = _positions[i - 1] + (_positions[i] - _positions[i - 1]).normalized() * _bonesLength[i - 1];
        }
        ++passes;
        if ((_positions[last] - target).sqrLength() < stopSquared) break;
    }
    return passes;
}

void InverseKinematic::ApplyPole() {
    const Vec3 hint = GetPositionRootSpace(*pole);
    for (std::size_t i = 1; i + 1 < _positions.size(); ++i) {
        const Vec3 before = _positions[i - 1];
        const pw::Plane plane(_positions[i + 1] - before, before);
        const Vec3 projectedHint = plane.closestPoint(hint);
        const Vec3 projectedJoint = plane.closestPoint(_positions[i]);
        const float angle = Vec3::signedAngle(projectedJoint - before, projectedHint - before, plane.normal);
        _positions[i] = Quat::angleAxis(angle, plane.normal) * (_positions[i] - before) + before;
    }
}

void InverseKinematic::WriteBack(Quat targetRotation) {
    const std::size_t last = _positions.size() - 1;
    for (std::size_t i = 0; i <= last; ++i) {
        const Quat turned = i == last ? targetRotation.inverse() * _startRotationTarget
                                      : Quat::fromTo(_startDirection[i], _positions[i + 1] - _positions[i]);
        Transform& bone = *_bones[i];
        SetRotationRootSpace(bone, turned * _startRotationBone[i].inverse());
        SetPositionRootSpace(bone, _positions[i]);
    }
}

// ---- handle actions ---------------------------------------------------------------------------

void InverseKinematic::UpdateDragPosition() {
    Transform* target = _target.get();
    if (!target) return;
    SetPositionRootSpace(*target, GetPositionRootSpace(transform()));
}

DragControl* InverseKinematic::Handle() const { return _dragControl.get(); }

void InverseKinematic::Destroy() {
    if (DragControl* handle = _dragControl.get()) handle->Destroy();
    setEnabled(false);
}

void InverseKinematic::OnDrag() {
    const auto* manager = GameManager::GameManager::Instance();
    if (!manager || !manager->IsGameState(General::GameState::Playing)) return;
    if (updateLimbs) GameEvent::GameEvent::DoUpdateLimbPosition(hips);
    GameEvent::GameEvent::DoCheckWin();
}

} // namespace GameAssets::Scripts::GamePlay
