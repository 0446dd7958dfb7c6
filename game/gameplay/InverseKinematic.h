#pragma once
// Bends one chain of bones so that its end reaches a drag handle: an iterative backward/forward
// reaching solve on joint positions in the space of a root transform, with a pull back towards the
// start shape, an optional pole hint and a rotation write-back. Sits on the chain's end bone; the
// player calls Init when the round starts, which creates the handle from `dragControlPrefab`.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "game/gameplay/BendLimits.h"
#include "game/gameplay/Bone.h"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace pw {
class Template;
}

namespace GameAssets::Scripts::GamePlay {

class DragControl;

class InverseKinematic : public pw::Component {
public:
    /// Sets the chain up from the current pose; creates the handle on the first call.
    void Init();
    /// Puts the handle back on the chain's end (the handle's release action).
    void UpdateDragPosition();
    /// Retires the handle and switches the solver off for good.
    void Destroy();
    bool UpdateLimbs() const { return updateLimbs; }

    /// One solve. The frame calls run it (hips chains in the frame, limbs after it); public so that
    /// tools and benchmarks can solve on demand.
    void UpdateIK();

    /// The pass loop alone: backward/forward pass pairs on joints (2 or more) with the segment lengths
    /// between them, until the end is within delta of the target or `iterations` ran; returns the pairs.
    static int RunPasses(std::span<pw::Vec3> joints, std::span<const float> lengths, pw::Vec3 target, int iterations,
                         float delta);

    /// Backward/forward pass pairs run by the last solve (0 when it took the out-of-reach path).
    int LastPassCount() const { return _passes; }
    /// The chain's reach measured by the last Init.
    float CompleteLength() const { return _completeLength; }
    /// Each bone's turn against the one before (the first against the root) from its start shape,
    /// about `bendAxis`, in degrees, as the bones stand now; empty before Init.
    std::vector<float> Bends() const;
    DragControl* Handle() const;

    static void RegisterFields();

    /// Hips mode only: the chain from its first bone to the one before the end.
    std::vector<Bone> bones;
    /// Bend hint: inner joints turn towards it; none for no hint.
    pw::Ref<pw::Transform> pole;
    /// Template of the drag handle; must carry a DragControl on its root.
    std::shared_ptr<const pw::Template> dragControlPrefab;
    /// Segments in the chain (joints = chainBones + 1), >= 0; replaced by bones' count in hips mode.
    int chainBones = 2;
    /// Upper bound on pass pairs per solve, >= 0.
    int iterations = 10;
    /// World units: the solve stops once the end is this close to the target.
    float delta = 0.001f;
    /// 0..1 (clamped): how far the chain is pulled back to its start shape before each solve.
    float snapBackStrength = 1.0f;
    /// Dragging this chain makes the other chains' handles follow their ends.
    bool updateLimbs = false;
    /// Hips mode: chain from `bones`, root is the own transform, solved in the frame.
    bool hips = false;
    /// Optional bend limits per bone from the chain's first; empty solves without limits.
    std::vector<BendRange> bendLimits;
    /// The bend limits' hinge axis in root space.
    pw::Vec3 bendAxis{0.0f, 0.0f, 1.0f};

protected:
    void everyFrame() override;
    void afterFrame() override;

private:
    pw::Vec3 GetPositionRootSpace(const pw::Transform& t) const;
    void SetPositionRootSpace(pw::Transform& t, pw::Vec3 position) const;
    pw::Quat GetRotationRootSpace(const pw::Transform& t) const;
    void SetRotationRootSpace(pw::Transform& t, pw::Quat rotation) const;

    /// Finds the root and the chain's first bone; false (logged) when the chain is incomplete.
    bool FindRoots();
    bool CreateHandle();
    void MeasureChain();
    void LayOutStraight(pw::Vec3 target);
    void SnapBack();
    int RunPasses(pw::Vec3 target);
    void ApplyPole(pw::Vec3 hint);
    /// A joint's new rotation in root space, not normalised (its users normalise what they write).
    pw::Quat TurnedRotation(std::size_t joint, pw::Quat targetTurn) const;
    /// Whether the resolved chain hangs straight down from the root: each bone the child of the one before.
    bool IsPath(const pw::Transform* root) const;
    /// Any chain shape, through the world setters of each bone.
    void WriteBack(const pw::Transform* root, pw::Quat targetTurn);
    /// A path chain: local values worked out here from the root's cached placement, so that no
    /// bone's world matrix is rebuilt on the way.
    void WriteBackPath(const pw::Transform* root, pw::Quat targetTurn);
    bool RigidPath(const pw::Transform* root);
    /// Unit scale and no skew, to rounding.
    static bool RigidMatrix(const pw::Mat4& m);
    void OnDrag();
    bool Settled(const pw::Transform* root, const pw::Transform& target, const pw::Transform* hint, bool path) const;
    void RememberSettled(const pw::Transform* root, const pw::Transform& target, const pw::Transform* hint, bool path);

    /// Values the last solve left behind, to tell whether the next one would change anything. A path
    /// chain is told by the root's matrix and the bones' local values, which need no rebuild to read.
    struct SettledState {
        bool valid = false;
        bool hasPole = false;
        bool byLocal = false;
        int iterations = 0;
        float delta = 0.0f;
        pw::Vec3 rootPosition;
        pw::Quat rootRotation;
        pw::Vec3 targetPosition;
        pw::Quat targetRotation;
        pw::Vec3 polePosition;
        pw::Mat4 rootMatrix;
        std::vector<pw::Vec3> bones;
        /// Per bone: local position, rotation and scale, compared bit for bit.
        std::vector<std::array<float, 10>> locals;
    };

    std::vector<pw::Quat> _startRotationBone;
    std::vector<pw::Quat> _startRotationBoneInverse;
    std::vector<pw::Vec3> _startDirection;
    /// Unit start directions, for the write-back's turns.
    std::vector<pw::Vec3> _startUnit;
    std::vector<pw::Vec3> _positions;
    std::vector<pw::Ref<pw::Transform>> _bones;
    /// The bones resolved for the current solve.
    std::vector<pw::Transform*> _chain;
    SettledState _settled;
    /// The last root matrix RigidPath judged, and its verdict.
    struct RigidRoot {
        bool known = false;
        bool rigid = false;
        pw::Mat4 matrix;
    };
    RigidRoot _rigidRoot;
    pw::Quat _startRotationTarget;
    pw::Ref<DragControl> _dragControl;
    pw::Ref<pw::Transform> _target;
    pw::Ref<pw::Transform> _root;
    pw::Ref<pw::Transform> _root2;
    std::vector<float> _bonesLength;
    BendLimits _limits;
    float _completeLength = 0.0f;
    int _passes = 0;
    /// A chainBones value Init refused, so the refusal is logged once rather than every frame.
    std::optional<int> _refusedChainBones;
};

} // namespace GameAssets::Scripts::GamePlay
