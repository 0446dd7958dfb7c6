/*
 * Works in the opposite direction to PoseSolver: Read turns a posed skeleton into joint turns, and
 * MovedEnds turns those into the ends worth sharing.
 */
#include "game/gameplay/PoseReading.h"

#include "engine/math/MathUtil.h"

#include <cmath>

namespace GameAssets::Scripts::GamePlay {

using GameModel::PoseEnd;

namespace {

// The turn about z of a rotation that the solvers keep in the stage's plane.
float turnAboutView(pw::Quat q) { return 2.0f * std::atan2(q.z, q.w) * pw::math::DEGREES_PER_RADIAN; }

} // namespace

PlanarPose PoseReading::Read(const PoseSolver& rig, const pw::Transform& poseRoot) {
    PlanarPose pose = rig.Rest();
    for (const std::string& name : rig.JointNames()) {
        const pw::Transform* joint = poseRoot.findDescendant(name);
        // A joint that is not found keeps its rest value, which is a turn of zero.
        if (!joint) continue;
        // For a quarter turn z and w are both about 0.707, so atan2 gives 45 degrees and doubling
        // makes 90.
        pose.turns[name] = turnAboutView(joint->localRotation());
        if (name == "Hips") pose.hips = {joint->localPosition().x, joint->localPosition().y};
    }
    return pose;
}

GameModel::SharedPose PoseReading::MovedEnds(const PoseSolver& rig, const PlanarPose& pose) {
    GameModel::SharedPose out;
    const auto ends = rig.Ends(pose);
    for (std::size_t e = 0; e < GameModel::POSE_END_COUNT; ++e) {
        const auto end = static_cast<PoseEnd>(e);
        // Undoes only this end's own chain and compares. With a bent chest and an untouched arm,
        // the hand lands in the same place both times and is left out.
        PlanarPose still = pose;
        if (end == PoseEnd::Hips) still.hips = rig.Rest().hips;
        else {
            for (const std::string& joint : PoseSolver::ChainOf(end)) still.turns.erase(joint);
        }
        if ((ends[e] - rig.Ends(still)[e]).length() > MOVED) out.at(end) = ends[e];
    }
    return out;
}

} // namespace GameAssets::Scripts::GamePlay
