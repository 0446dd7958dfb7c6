#pragma once
// The target pose of a level made from a SharedPose: the rig's joints read from a level template's
// target pose, bent in the stage's plane (turns about the view axis, as every level's target) so
// that each moved end reaches its place. Limbs bend as two-bone chains keeping the rest pose's bend
// side (elbows and knees outwards), the head's chain bends along the spine, the hips move without
// turning. Every turn passes through the joint ranges, so limits on the joints apply here too.

#include "engine/core/Template.h"
#include "engine/math/Vec2.h"
#include "game/data/SharedPose.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace GameAssets::Scripts::GamePlay {

/// Degrees a joint may turn from its rest, per joint name; a joint left out turns freely.
struct JointRange {
    float least = -180.0f;
    float most = 180.0f;
};
using JointRanges = std::map<std::string, JointRange>;

/// The player rig's own joint limits, which every made pose keeps to: the bend limits of the
/// rig's limb chains in a level template (an InverseKinematic's bendLimits, bone 0 the chain's
/// first joint), each bone's range given to the joint that turns it. A turn about the view axis
/// from rest is the bend those limits measure. Joints of no limited chain turn freely.
JointRanges JointLimits(const pw::TemplateNode& levelRoot);

/// Turns in degrees about the view axis, per joint name, and the hips' place in the stage's plane.
struct PlanarPose {
    std::map<std::string, float> turns;
    pw::Vec2 hips{};
};

class PoseSolver {
public:
    /// The skeleton under a target pose node ("TargetPose"); empty when a joint the solve needs
    /// is missing (the name is in `missing`).
    static std::optional<PoseSolver> FromTarget(const pw::TemplateNode& targetPose, std::string* missing = nullptr);

    /// The rest pose: no joint turned, the hips where the template has them.
    PlanarPose Rest() const;
    /// A pose whose moved ends are as near their places as the bones and ranges allow.
    PlanarPose Solve(const GameModel::SharedPose& pose, const JointRanges& ranges) const;
    /// Where each end lies in the stage's plane for a pose (in PoseEnd order).
    std::array<pw::Vec2, GameModel::POSE_END_COUNT> Ends(const PlanarPose& pose) const;
    /// Writes the pose onto the target pose node: the joints' rotations and the hips' place.
    void Apply(const PlanarPose& pose, pw::TemplateNode& targetPose) const;
    /// The rig's joint names, parents first.
    std::vector<std::string> JointNames() const;
    /// The joints an end's chain turns, from the body outwards.
    static std::vector<std::string> ChainOf(GameModel::PoseEnd end);

private:
    struct Joint {
        std::string name;
        int parent = -1;
        /// From the parent joint, in the parent's frame at rest (metres).
        pw::Vec2 offset{};
    };

    int indexOf(const std::string& name) const;
    /// World places and world angles (radians) of every joint.
    void Forward(const PlanarPose& pose, std::vector<pw::Vec2>& places, std::vector<float>& angles) const;
    void SolveLimb(PlanarPose& pose, GameModel::PoseEnd end, pw::Vec2 target, const JointRanges& ranges) const;
    void SolveSpine(PlanarPose& pose, pw::Vec2 target, const JointRanges& ranges) const;

    std::vector<Joint> _joints;
};

} // namespace GameAssets::Scripts::GamePlay
