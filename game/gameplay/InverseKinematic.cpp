#include "game/gameplay/InverseKinematic.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/Instantiator.h"
#include "engine/core/Log.h"
#include "engine/core/RequiredReference.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "game/core/GameEvent.h"
#include "game/core/GameManager.h"
#include "game/gameplay/DragControl.h"
#include "game/gameplay/TuningField.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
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
        .field("hips", &InverseKinematic::hips)
        .field("bendLimits", &InverseKinematic::bendLimits)
        .field("bendAxis", &InverseKinematic::bendAxis);
}

// ---- root space -------------------------------------------------------------------------------
// The write-back reads the root anew on every conversion: in hips mode it is the end bone itself,
// which the write-back turns while it works. World values are cached by the transforms, so a read
// of an unchanged root costs nothing.

namespace {

Vec3 ToRootSpace(const Transform* root, Vec3 world) {
    return root ? root->rotation().inverse() * (world - root->position()) : world;
}

// The root's placement read once, for the reads of a solve (the root holds still until the write-back).
struct RootFrame {
    explicit RootFrame(const Transform* root) : present(root != nullptr) {
        if (!root) return;
        position = root->position();
        rotation = root->rotation();
        inverse = rotation.inverse();
    }
    Vec3 toRoot(Vec3 world) const { return present ? inverse * (world - position) : world; }

    bool present;
    Vec3 position;
    Quat rotation;
    Quat inverse;
};

Vec3 FromRootSpace(const Transform* root, Vec3 position) {
    return root ? root->rotation() * position + root->position() : position;
}

// Single precision is plenty for joints a few units apart, and twice as fast as Vec3::normalized.
[[gnu::always_inline]] inline Vec3 Unit(Vec3 v) {
    const float length = std::sqrt(v.sqrLength());
    return length > 1e-5f ? Vec3{v.x / length, v.y / length, v.z / length} : Vec3{};
}

// The turn from `fromUnit` (a unit vector) onto `to`: (a x t, |t| + a . t) is the rotation by the
// angle between them, scaled. It is left unnormalised: every use normalises its own end result,
// so the one square root here is the only one in a row where the half-way form of Quat::fromTo
// takes three, each with a division. Near 180 degrees, where w cancels away, Quat::fromTo decides.
Quat TurnFromTo(Vec3 from, Vec3 fromUnit, Vec3 to) {
    const float length = std::sqrt(to.sqrLength());
    if (fromUnit == Vec3::zero() || !(length > 1e-5f)) return Quat::identity();
    const float w = length + Vec3::dot(fromUnit, to);
    if (w <= 1e-5f * length) return Quat::fromTo(from, to);
    const Vec3 c = Vec3::cross(fromUnit, to);
    return Quat{c.x, c.y, c.z, w};
}

// v turned by q of any nonzero length: the unit formula with its factor 2 replaced by 2 / |q|^2.
Vec3 RotateBy(Quat q, Vec3 v) {
    const Vec3 u{q.x, q.y, q.z};
    const Vec3 t = Vec3::cross(u, v) * (2.0f / Quat::dot(q, q));
    return v + t * q.w + Vec3::cross(u, t);
}

// Four lanes at once for the solve's quaternion products: the same products and sums in the same
// order as Quat's own operator, so the same bits, in fewer instructions.
using Lanes = float __attribute__((vector_size(16)));

[[gnu::always_inline]] inline Lanes ToLanes(Quat q) { return Lanes{q.x, q.y, q.z, q.w}; }

[[gnu::always_inline]] inline Quat FromLanes(Lanes v) { return Quat{v[0], v[1], v[2], v[3]}; }

// a * b: each lane's four terms summed left to right, a difference as the sum of the negated term.
[[gnu::always_inline]] inline Lanes Times(Lanes a, Lanes b) {
    const Lanes byX = __builtin_shufflevector(b, b, 3, 2, 1, 0) * Lanes{1.0f, -1.0f, 1.0f, -1.0f};
    const Lanes byY = __builtin_shufflevector(b, b, 2, 3, 0, 1) * Lanes{1.0f, 1.0f, -1.0f, -1.0f};
    const Lanes byZ = __builtin_shufflevector(b, b, 1, 0, 3, 2) * Lanes{-1.0f, 1.0f, 1.0f, -1.0f};
    return ((a[3] * b + a[0] * byX) + a[1] * byY) + a[2] * byZ;
}

// Quat::normalized in lanes.
[[gnu::always_inline]] inline Lanes Normalized(Lanes q) {
    const Lanes square = q * q;
    const float length = std::sqrt(((square[0] + square[1]) + square[2]) + square[3]);
    if (length < 1e-8f) return ToLanes(Quat::identity());
    return q * (1.0f / length);
}

} // namespace

Vec3 InverseKinematic::GetPositionRootSpace(const Transform& t) const { return ToRootSpace(_root.get(), t.position()); }

void InverseKinematic::SetPositionRootSpace(Transform& t, Vec3 position) const {
    t.setPosition(FromRootSpace(_root.get(), position));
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
    _startRotationBoneInverse.assign(joints, Quat::identity());
    _startDirection.assign(joints, Vec3::zero());
    _startUnit.assign(joints, Vec3::zero());
    _positions.assign(joints, Vec3::zero());
    _bones.assign(joints, nullptr);
    _chain.assign(joints, nullptr);
    _settled.valid = false;
    _settled.bones.assign(joints, Vec3::zero());
    _settled.locals.assign(joints, std::array<float, 10>{});
    _bonesLength.assign(joints - 1, 0.0f);
    MeasureChain();
    _limits.Prepare(bendLimits, bendAxis, _startDirection);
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
        pw::logNotSet("InverseKinematic", object(), "dragControlPrefab");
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
        _startRotationBoneInverse[at] = _startRotationBone[at].inverse();
        if (i == last) {
            _startDirection[at] = GetPositionRootSpace(*_target) - GetPositionRootSpace(*current);
        } else {
            _startDirection[at] = GetPositionRootSpace(*_bones[at + 1]) - GetPositionRootSpace(*current);
            _bonesLength[at] = _startDirection[at].length();
            _startUnit[at] = Unit(_startDirection[at]);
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
    Transform* target = _target.get();
    if (!target) return;
    if (static_cast<std::size_t>(chainBones) != _bonesLength.size() || chainBones < 0) {
        if (_refusedChainBones == chainBones) return;
        Init();
        target = _target.get();
        if (!target || static_cast<std::size_t>(chainBones) != _bonesLength.size()) return;
    }
    // Every handle is resolved once; the passes then run on plain values.
    const std::size_t n = _bones.size();
    for (std::size_t i = 0; i < n; ++i) {
        _chain[i] = _bones[i].get();
        if (!_chain[i]) return;  // a joint was destroyed under the solver
    }
    const Transform* root = _root.get();
    const Transform* hint = pole.get();
    const bool path = IsPath(root);
    if (Settled(root, *target, hint, path)) return;

    const RootFrame frame(root);
    // A full pull back lays every joint out again from the first one, so only its place is read.
    // On a path chain that place is the root's matrix applied to the bone's local position, the
    // same figures the bone's own rebuild would give, without rebuilding the bone.
    const std::size_t read = snapBackStrength >= 1.0f ? 1 : n;
    if (path && read == 1 && root) {
        _positions[0] = frame.toRoot(root->localToWorld().transformPoint(_chain[0]->localPosition()));
    } else {
        for (std::size_t i = 0; i < read; ++i) _positions[i] = frame.toRoot(_chain[i]->position());
    }
    const Vec3 goal = frame.toRoot(target->position());
    const Quat targetRotation = frame.present ? FromLanes(Times(ToLanes(target->rotation().inverse()), ToLanes(frame.rotation)))
                                              : target->rotation().inverse();
    const Quat targetTurn = targetRotation.inverse();

    _passes = 0;
    if ((goal - _positions[0]).sqrLength() >= _completeLength * _completeLength) {
        LayOutStraight(goal);
    } else {
        SnapBack();
        _passes = RunPasses(goal);
    }
    if (hint) ApplyPole(frame.toRoot(hint->position()));
    // The one hook of the bend limits: they see the solved joints and leave a chain inside them as it is.
    if (_limits.Active()) _limits.Apply(_positions, _bonesLength, goal, iterations, delta);
    if (path) {
        WriteBackPath(root, targetTurn);
    } else {
        WriteBack(root, targetTurn);
    }
    RememberSettled(root, *target, hint, path);
}

bool InverseKinematic::IsPath(const Transform* root) const {
    if (_chain[0]->parent() != root) return false;
    for (std::size_t i = 1; i < _chain.size(); ++i) {
        if (_chain[i]->parent() != _chain[i - 1]) return false;
    }
    return true;
}

namespace {

// The same bits: the same solve. A compare of fixed size becomes a few wide compares.
template <std::size_t N>
bool SameBits(const float* a, const float* b) {
    return std::memcmp(a, b, N * sizeof(float)) == 0;
}

bool SameMatrix(const pw::Mat4& a, const pw::Mat4& b) { return SameBits<16>(a.data(), b.data()); }

bool SamePose(Vec3 position, Quat rotation, Vec3 scale, const std::array<float, 10>& kept) {
    const std::array<float, 10> now{position.x, position.y, position.z, rotation.x, rotation.y,
                                    rotation.z, rotation.w, scale.x,    scale.y,    scale.z};
    return SameBits<10>(now.data(), kept.data());
}

} // namespace

// A full pull back to the start shape makes the solve a function of the root, the handle, the pole
// and the first joint alone: while none of them nor any joint moved since the last solve, its result
// is already in place.
bool InverseKinematic::Settled(const Transform* root, const Transform& target, const Transform* hint, bool path) const {
    if (!_settled.valid || snapBackStrength < 1.0f) return false;
    if (iterations != _settled.iterations || delta != _settled.delta || path != _settled.byLocal) return false;
    // A path chain's root is told by its matrix below.
    if (!path && root && (root->position() != _settled.rootPosition || root->rotation() != _settled.rootRotation)) {
        return false;
    }
    if (target.position() != _settled.targetPosition || target.rotation() != _settled.targetRotation) return false;
    if ((hint != nullptr) != _settled.hasPole || (hint && hint->position() != _settled.polePosition)) return false;
    if (!path) {
        for (std::size_t i = 0; i < _chain.size(); ++i) {
            if (_chain[i]->position() != _settled.bones[i]) return false;
        }
        return true;
    }
    // A path chain's bones are placed by the root's matrix and their own local values alone.
    if (root && !SameMatrix(root->localToWorld(), _settled.rootMatrix)) return false;
    for (std::size_t i = 0; i < _chain.size(); ++i) {
        const Transform& bone = *_chain[i];
        if (!SamePose(bone.localPosition(), bone.localRotation(), bone.localScale(), _settled.locals[i])) return false;
    }
    return true;
}

void InverseKinematic::RememberSettled(const Transform* root, const Transform& target, const Transform* hint, bool path) {
    _settled.valid = true;
    _settled.iterations = iterations;
    _settled.delta = delta;
    _settled.byLocal = path;
    if (root) {
        _settled.rootPosition = root->position();
        _settled.rootRotation = root->rotation();
    }
    _settled.targetPosition = target.position();
    _settled.targetRotation = target.rotation();
    _settled.hasPole = hint != nullptr;
    if (hint) _settled.polePosition = hint->position();
    if (!path) {
        for (std::size_t i = 0; i < _chain.size(); ++i) _settled.bones[i] = _chain[i]->position();
        return;
    }
    if (root) _settled.rootMatrix = root->localToWorld();
    for (std::size_t i = 0; i < _chain.size(); ++i) {
        const Transform& bone = *_chain[i];
        const Vec3 p = bone.localPosition(), s = bone.localScale();
        const Quat r = bone.localRotation();
        _settled.locals[i] = {p.x, p.y, p.z, r.x, r.y, r.z, r.w, s.x, s.y, s.z};
    }
}

void InverseKinematic::LayOutStraight(Vec3 target) {
    const Vec3 direction = Unit(target - _positions[0]);
    for (std::size_t i = 1; i < _positions.size(); ++i) {
        _positions[i] = _positions[i - 1] + direction * _bonesLength[i - 1];
    }
}

void InverseKinematic::SnapBack() {
    const float strength = std::clamp(snapBackStrength, 0.0f, 1.0f);
    if (strength >= 1.0f) {
        for (std::size_t i = 0; i + 1 < _positions.size(); ++i) _positions[i + 1] = _positions[i] + _startDirection[i];
        return;
    }
    for (std::size_t i = 0; i + 1 < _positions.size(); ++i) {
        _positions[i + 1] = Vec3::lerpUnclamped(_positions[i + 1], _positions[i] + _startDirection[i], strength);
    }
}

int InverseKinematic::RunPasses(Vec3 target) { return RunPasses(_positions, _bonesLength, target, iterations, delta); }

namespace {

// `from` plus the way from `from` to `p` at `length`, in the same figures as always (bit for bit).
[[gnu::always_inline]] inline Vec3 Place(Vec3 p, Vec3 from, float length) { return from + Unit(p - from) * length; }

// One backward/forward pass pair on `count` joints in place.
template <std::size_t N>
void PassPair(Vec3* p, const float* length, std::size_t count, Vec3 target) {
    const std::size_t last = (N > 0 ? N : count) - 1;
    p[last] = target;
    for (std::size_t i = last - 1; i >= 1; --i) p[i] = Place(p[i], p[i + 1], length[i]);
    for (std::size_t i = 1; i <= last; ++i) p[i] = Place(p[i], p[i - 1], length[i - 1]);
}

// The pass loop for a chain of N joints known when compiled: the joints live in a local array the
// compiler keeps in registers, so no joint waits on a store to memory and a load back from it.
template <std::size_t N>
int FixedPasses(Vec3* joints, const float* lengths, Vec3 target, int iterations, float stopSquared) {
    std::array<Vec3, N> p;
    std::array<float, N - 1> length;
    for (std::size_t i = 0; i < N; ++i) p[i] = joints[i];
    for (std::size_t i = 0; i + 1 < N; ++i) length[i] = lengths[i];
    int passes = 0;
    while (passes < iterations) {
        PassPair<N>(p.data(), length.data(), N, target);
        ++passes;
        if ((p[N - 1] - target).sqrLength() < stopSquared) break;
    }
    for (std::size_t i = 0; i < N; ++i) joints[i] = p[i];
    return passes;
}

int AnyPasses(Vec3* p, const float* lengths, std::size_t count, Vec3 target, int iterations, float stopSquared) {
    int passes = 0;
    while (passes < iterations) {
        PassPair<0>(p, lengths, count, target);
        ++passes;
        if ((p[count - 1] - target).sqrLength() < stopSquared) break;
    }
    return passes;
}

} // namespace

// The limbs' chains (two and three segments) take loops of their own size.
int InverseKinematic::RunPasses(std::span<Vec3> joints, std::span<const float> lengths, Vec3 target, int iterations,
                                float delta) {
    if (joints.size() < 2 || lengths.size() + 1 < joints.size()) return 0;
    const float stopSquared = delta * delta;
    switch (joints.size()) {
    case 3: return FixedPasses<3>(joints.data(), lengths.data(), target, iterations, stopSquared);
    case 4: return FixedPasses<4>(joints.data(), lengths.data(), target, iterations, stopSquared);
    default: return AnyPasses(joints.data(), lengths.data(), joints.size(), target, iterations, stopSquared);
    }
}

// Each inner joint turns about the line from the joint before to the joint after, until it lies on
// the hint's side. The turn between the two projections onto the plane across that line is built
// as (u x v, |u||v| + u . v), which needs no angle; near a half turn, where that cancels away, the
// angle is measured instead.
void InverseKinematic::ApplyPole(Vec3 hint) {
    // A thousandth of the joint's distance off the line, squared: far above float rounding, far
    // below a bend that shows.
    constexpr float kOnTheLine = 1e-6f;
    for (std::size_t i = 1; i + 1 < _positions.size(); ++i) {
        const Vec3 before = _positions[i - 1];
        const Vec3 normal = Unit(_positions[i + 1] - before);
        if (normal == Vec3::zero()) continue;  // no line to turn about
        const Vec3 joint = _positions[i] - before;
        const Vec3 toHint = hint - before;
        const Vec3 u = joint - normal * Vec3::dot(normal, joint);
        const Vec3 v = toHint - normal * Vec3::dot(normal, toHint);
        // On the line, u is rounding noise in any direction (a stretched chain): no side to choose.
        if (!(u.sqrLength() > kOnTheLine * joint.sqrLength()) || !(v.sqrLength() > kOnTheLine * toHint.sqrLength())) continue;
        const float lengths = std::sqrt(u.sqrLength() * v.sqrLength());
        const float w = lengths + Vec3::dot(u, v);
        Quat turn;
        if (w > 1e-4f * lengths) {
            const Vec3 c = Vec3::cross(u, v);
            turn = Quat{c.x, c.y, c.z, w}.normalized();
        } else {
            turn = Quat::angleAxis(Vec3::signedAngle(u, v, normal), normal);
        }
        _positions[i] = turn * joint + before;
    }
}

Quat InverseKinematic::TurnedRotation(std::size_t joint, Quat targetTurn) const {
    const std::size_t last = _positions.size() - 1;
    const Lanes turned = joint == last ? Times(ToLanes(targetTurn), ToLanes(_startRotationTarget))
                                       : ToLanes(TurnFromTo(_startDirection[joint], _startUnit[joint],
                                                            _positions[joint + 1] - _positions[joint]));
    return FromLanes(Times(turned, ToLanes(_startRotationBoneInverse[joint])));
}

// The root is read anew for every bone: in hips mode it is the end bone, which this loop turns.
void InverseKinematic::WriteBack(const Transform* root, Quat targetTurn) {
    for (std::size_t i = 0; i < _positions.size(); ++i) {
        Transform& bone = *_chain[i];
        const Quat rootSpace = TurnedRotation(i, targetTurn);
        bone.setRotation(root ? root->rotation() * rootSpace : rootSpace);
        bone.setPosition(FromRootSpace(root, _positions[i]));
    }
}

// The values the world setters would give, top down, without rebuilding any bone's world matrix.
// Each bone's parent is the bone before (bone 0's is the root). When nothing on the way scales or
// skews (the usual case), the root's own space is root space: bone 0's local values are its root
// space ones, and each later bone's follow from the turn of the bone before. Otherwise bone 0 is
// placed through the root's cached matrix and each later one through the world-to-local matrix
// built up from the values just written. The root, being above the chain, holds still.
void InverseKinematic::WriteBackPath(const Transform* root, Quat targetTurn) {
    const std::size_t n = _positions.size();
    Quat rootSpace = TurnedRotation(0, targetTurn);
    if (RigidPath(root)) {
        _chain[0]->setLocalPose(_positions[0], FromLanes(Normalized(ToLanes(rootSpace))));
        for (std::size_t i = 1; i < n; ++i) {
            const Quat next = TurnedRotation(i, targetTurn);
            const Quat back{-rootSpace.x, -rootSpace.y, -rootSpace.z, rootSpace.w};  // the turn back, scaled
            _chain[i]->setLocalPose(RotateBy(back, _positions[i] - _positions[i - 1]),
                                    FromLanes(Normalized(Times(ToLanes(back), ToLanes(next)))));
            rootSpace = next;
        }
        return;
    }
    const Quat rootRotation = root ? root->rotation() : Quat::identity();
    Quat local = root ? (rootRotation.inverse() * (rootRotation * rootSpace)).normalized() : rootSpace.normalized();
    Vec3 localPosition = root ? root->worldToLocal().transformPoint(rootRotation * _positions[0] + root->position())
                              : _positions[0];
    _chain[0]->setLocalPose(localPosition, local);
    Quat parentRotation = rootRotation;
    pw::Mat4 toParent = root ? root->worldToLocal() : pw::Mat4::identity();
    bool hasParent = root != nullptr;
    for (std::size_t i = 1; i < n; ++i) {
        parentRotation = hasParent ? (parentRotation * local).normalized() : local;
        const pw::Mat4 inverse = pw::Mat4::inverseTrs(localPosition, local, _chain[i - 1]->localScale());
        toParent = hasParent ? pw::Mat4::affineProduct(inverse, toParent) : inverse;
        hasParent = true;
        const Quat world = root ? rootRotation * TurnedRotation(i, targetTurn) : TurnedRotation(i, targetTurn);
        local = (parentRotation.inverse() * world).normalized();
        localPosition = toParent.transformPoint(root ? rootRotation * _positions[i] + root->position() : _positions[i]);
        _chain[i]->setLocalPose(localPosition, local);
    }
}

// Unit scale on the root's matrix (no skew either, to rounding) and on every bone that parents
// another: the root's space is then root space, and the bones' frames are rotations of it.
bool InverseKinematic::RigidPath(const Transform* root) {
    if (root) {
        const pw::Mat4& m = root->localToWorld();
        // A root that holds still is judged once.
        if (!(_rigidRoot.known && SameMatrix(m, _rigidRoot.matrix))) {
            _rigidRoot = {true, RigidMatrix(m), m};
        }
        if (!_rigidRoot.rigid) return false;
    }
    for (std::size_t i = 0; i + 1 < _chain.size(); ++i) {
        if (_chain[i]->localScale() != Vec3::one()) return false;
    }
    return true;
}

bool InverseKinematic::RigidMatrix(const pw::Mat4& m) {
    const Vec3 x{m.at(0, 0), m.at(0, 1), m.at(0, 2)}, y{m.at(1, 0), m.at(1, 1), m.at(1, 2)}, z{m.at(2, 0), m.at(2, 1), m.at(2, 2)};
    constexpr float kTolerance = 2e-6f;  // a few roundings of a rebuilt rotation matrix
    return !(std::abs(x.sqrLength() - 1.0f) > kTolerance || std::abs(y.sqrLength() - 1.0f) > kTolerance ||
             std::abs(z.sqrLength() - 1.0f) > kTolerance || std::abs(Vec3::dot(x, y)) > kTolerance ||
             std::abs(Vec3::dot(y, z)) > kTolerance || std::abs(Vec3::dot(x, z)) > kTolerance);
}

// ---- handle actions ---------------------------------------------------------------------------

void InverseKinematic::UpdateDragPosition() {
    Transform* target = _target.get();
    if (!target) return;
    SetPositionRootSpace(*target, GetPositionRootSpace(transform()));
}

std::vector<float> InverseKinematic::Bends() const {
    if (_bonesLength.empty() || _bones.size() != _bonesLength.size() + 1) return {};
    std::vector<Vec3> joints;
    for (const auto& bone : _bones) {
        if (!bone) return {};
        joints.push_back(GetPositionRootSpace(*bone));
    }
    std::vector<float> out(_bonesLength.size());
    _limits.Bends(joints, out);
    return out;
}

DragControl* InverseKinematic::Handle() const { return _dragControl.get(); }

void InverseKinematic::Destroy() {
    if (DragControl* handle = _dragControl.get()) handle->Destroy();
    setEnabled(false);
}

void InverseKinematic::OnDrag() {
    const auto* manager = GameManager::GameManager::Instance(world());
    if (!manager || !manager->IsGameState(General::GameState::Playing)) return;
    if (updateLimbs) GameEvent::GameEvent::DoUpdateLimbPosition(world(), hips);
    GameEvent::GameEvent::DoCheckWin(world());
}

} // namespace GameAssets::Scripts::GamePlay
