/*
 * Bends a flat joint tree so that chosen ends come to, or as near as limits allow to, requested
 * places. FromTarget reads the joints from a template, Solve starts from Rest and sets hips, spine
 * and limbs in that order, and Apply writes the result back to template nodes. Forward is the
 * shared base: the solving steps call it to learn where joints stand under the turns so far. Turns
 * are stored in degrees relative to the parent joint, while Forward's angles are radians in the
 * stage's plane. JointLimits reads the allowed ranges from the player's rig, and a joint without a
 * range turns freely.
 */
#include "game/gameplay/PoseSolver.h"

#include "engine/math/MathUtil.h"
#include "engine/math/Quat.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>

namespace GameAssets::Scripts::GamePlay {

using GameModel::PoseEnd;
using GameModel::SharedPose;

namespace {

/// Passes of the spine's cyclic turn-towards solve: a nearly straight chain closes in slowly.
constexpr int SPINE_PASSES = 64;
/// The player's rig in a level template, whose chains carry the bend limits.
constexpr const char* PLAYER_RIG = "PlayerPose";
/// Metres: a limb is never laid perfectly straight or folded flat, so that it keeps its bend side.
constexpr float FOLD_MARGIN = 1e-3f;

// Five joints of the trunk and seven for each side make 19, such as "LeftUpperArm". FromTarget
// demands every one of them, so a name added here becomes required in each template.
const std::vector<std::string>& jointNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out{"Hips", "Spine", "Chest", "Neck", "Head"};
        for (const char* side : {"Left", "Right"}) {
            for (const char* part : {"Shoulder", "UpperArm", "LowerArm", "Hand", "UpperLeg", "LowerLeg", "Foot"})
                out.push_back(std::string(side) + part);
        }
        return out;
    }();
    return names;
}

// Positive angles turn counterclockwise: (1, 0) by a quarter turn becomes (0, 1).
pw::Vec2 turned(pw::Vec2 v, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float angleOf(pw::Vec2 v) { return std::atan2(v.y, v.x); }

// Degrees in (-180, 180].
float wrapped(float degrees) {
    // fmod keeps the sign, so both ends need a correction: 270 becomes -90, -270 becomes 90, and
    // -180 becomes 180.
    float d = std::fmod(degrees, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

// Wrapping comes before clamping: 350 degrees is first read as -10 and fits a range of -20 to 20,
// where clamping it directly would give 20. A range must have `least` no greater than `most`, as
// std::clamp requires.
float limited(const JointRanges& ranges, const std::string& joint, float degrees) {
    const auto range = ranges.find(joint);
    const float d = wrapped(degrees);
    return range == ranges.end() ? d : std::clamp(d, range->second.least, range->second.most);
}

// Positive when b lies counterclockwise from a, negative when clockwise; the solvers take their
// bend side and turn direction from this sign.
float cross(pw::Vec2 a, pw::Vec2 b) { return a.x * b.y - a.y * b.x; }

} // namespace

// Collects ranges by joint name from the solver components on the chain ends. An empty result, as
// when the rig is not found, means no limits at all.
JointRanges JointLimits(const pw::TemplateNode& levelRoot) {
    JointRanges limits;
    const pw::TemplateNode* rig = levelRoot.find(PLAYER_RIG);
    if (!rig) return limits;
    // The walk keeps the path from the rig down, so a chain's joints are the nodes above its end.
    std::vector<const pw::TemplateNode*> path;
    std::function<void(const pw::TemplateNode&)> walk = [&](const pw::TemplateNode& node) {
        path.push_back(&node);
        for (const pw::ComponentSpec& component : node.components) {
            if (component.type != "InverseKinematic" || component.fields->value("hips", false)) continue;
            const auto bends = component.fields->find("bendLimits");
            if (bends == component.fields->end() || !bends->is_array()) continue;
            const std::size_t bones = static_cast<std::size_t>(std::max(component.fields->value("chainBones", 2), 0));
            // The chain needs `bones` nodes above the end node; without this test the unsigned
            // index below would wrap round.
            if (bones >= path.size()) continue;
            for (std::size_t bone = 0; bone < bones && bone < bends->size(); ++bone) {
                // The ranges run from the joint farthest from the end to the nearest. With six
                // nodes on the path and two bones, the end is at index 5, bone 0 at 3 and bone 1
                // at 4.
                const pw::TemplateNode& joint = *path[path.size() - 1 - bones + bone];
                const pw::Json& range = (*bends)[bone];
                limits[joint.name] = {range.value("min", -180.0f), range.value("max", 180.0f)};
            }
        }
        for (const pw::TemplateNode& child : node.children) walk(child);
        // Removed only after the children are done, so a sibling's path holds its own ancestors
        // and nothing else.
        path.pop_back();
    };
    walk(*rig);
    return limits;
}

// Joints are listed from the body outwards: SolveLimb takes the first as upper and the second as
// lower, and SolveSpine walks the list backwards. Apart from the hips, an end's own joint is left
// out, since turning it would not move it.
std::vector<std::string> PoseSolver::ChainOf(PoseEnd end) {
    switch (end) {
    case PoseEnd::Hips: return {"Hips"};
    case PoseEnd::Head: return {"Spine", "Chest", "Neck"};
    case PoseEnd::LeftHand: return {"LeftUpperArm", "LeftLowerArm"};
    case PoseEnd::RightHand: return {"RightUpperArm", "RightLowerArm"};
    case PoseEnd::LeftFoot: return {"LeftUpperLeg", "LeftLowerLeg"};
    case PoseEnd::RightFoot: return {"RightUpperLeg", "RightLowerLeg"};
    }
    return {};
}

std::optional<PoseSolver> PoseSolver::FromTarget(const pw::TemplateNode& targetPose, std::string* missing) {
    PoseSolver solver;
    const auto& names = jointNames();
    // Joints keep tree order (parents first); nodes between joints (none in the shipped rig) must not move.
    std::function<void(const pw::TemplateNode&, int)> walk = [&](const pw::TemplateNode& node, int parent) {
        int self = parent;
        // The first node of a name becomes the joint. Any other node passes its parent's index on,
        // so joints below it attach to the nearest joint above.
        if (std::find(names.begin(), names.end(), node.name) != names.end() && solver.indexOf(node.name) < 0) {
            solver._joints.push_back({node.name, parent, {node.position.x, node.position.y}});
            self = static_cast<int>(solver._joints.size()) - 1;
        }
        for (const pw::TemplateNode& child : node.children) walk(child, self);
    };
    for (const pw::TemplateNode& child : targetPose.children) walk(child, -1);
    // Once this check has passed, indexOf finds every required name, which is what lets Rest and
    // the solving steps use its result as an index without testing for -1.
    for (const std::string& name : names) {
        if (solver.indexOf(name) < 0) {
            if (missing) *missing = name;
            return std::nullopt;
        }
    }
    return solver;
}

std::vector<std::string> PoseSolver::JointNames() const {
    std::vector<std::string> out;
    for (const Joint& joint : _joints) out.push_back(joint.name);
    return out;
}

int PoseSolver::indexOf(const std::string& name) const {
    for (std::size_t i = 0; i < _joints.size(); ++i) {
        if (_joints[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

PlanarPose PoseSolver::Rest() const {
    PlanarPose pose;
    pose.hips = _joints[static_cast<std::size_t>(indexOf("Hips"))].offset;
    return pose;
}

// One pass is enough because parents come before their children in the list, so a parent's place
// and angle are ready when needed. Example: a parent at (0, 1) turned by 90 degrees puts a child
// with offset (1, 0) at (0, 2). A joint without an entry in `turns` counts as unturned.
void PoseSolver::Forward(const PlanarPose& pose, std::vector<pw::Vec2>& places, std::vector<float>& angles) const {
    places.assign(_joints.size(), pw::Vec2{});
    angles.assign(_joints.size(), 0.0f);
    for (std::size_t i = 0; i < _joints.size(); ++i) {
        const Joint& joint = _joints[i];
        const auto turn = pose.turns.find(joint.name);
        const float own = turn == pose.turns.end() ? 0.0f : turn->second / pw::math::DEGREES_PER_RADIAN;
        if (joint.parent < 0) {
            places[i] = joint.name == "Hips" ? pose.hips : joint.offset;
            angles[i] = own;
            continue;
        }
        const auto p = static_cast<std::size_t>(joint.parent);
        places[i] = places[p] + turned(joint.offset, angles[p]);
        angles[i] = angles[p] + own;
    }
}

std::array<pw::Vec2, GameModel::POSE_END_COUNT> PoseSolver::Ends(const PlanarPose& pose) const {
    std::vector<pw::Vec2> places;
    std::vector<float> angles;
    Forward(pose, places, angles);
    std::array<pw::Vec2, GameModel::POSE_END_COUNT> out{};
    for (std::size_t e = 0; e < out.size(); ++e)
        out[e] = places[static_cast<std::size_t>(indexOf(std::string(GameModel::PoseEndJoint(static_cast<PoseEnd>(e)))))];
    return out;
}

// Solves the two bones directly as a triangle whose sides are the bones and the distance to the
// target. The limb's old turns are erased first, so Forward gives its root and parent angle as the
// body now holds them; the body must therefore be settled before this call.
void PoseSolver::SolveLimb(PlanarPose& pose, PoseEnd end, pw::Vec2 target, const JointRanges& ranges) const {
    const std::vector<std::string> chain = ChainOf(end);
    const auto upper = static_cast<std::size_t>(indexOf(chain[0]));
    const auto lower = static_cast<std::size_t>(indexOf(chain[1]));
    const auto tip = static_cast<std::size_t>(indexOf(std::string(GameModel::PoseEndJoint(end))));
    pose.turns.erase(chain[0]);
    pose.turns.erase(chain[1]);
    std::vector<pw::Vec2> places;
    std::vector<float> angles;
    Forward(pose, places, angles);
    const pw::Vec2 root = places[upper];
    const float parentAngle = angles[static_cast<std::size_t>(_joints[upper].parent)];
    const pw::Vec2 upperBone = _joints[lower].offset;
    const pw::Vec2 lowerBone = _joints[tip].offset;
    const float a = upperBone.length();
    const float b = lowerBone.length();
    // The bend side comes from how the bones lie at rest, so an elbow or knee keeps folding the
    // way the rig was built. Bones in one line count as the positive side.
    const float side = cross(upperBone, lowerBone) < 0.0f ? -1.0f : 1.0f;

    const pw::Vec2 toTarget = target - root;
    // A target out of reach is replaced by the nearest workable distance in the same direction.
    // Bones of 0.3 and 0.25 allow 0.051 to 0.549, so a target 0.8 away is treated as 0.549 away.
    const float reach = std::clamp(toTarget.length(), std::fabs(a - b) + FOLD_MARGIN, a + b - FOLD_MARGIN);
    const float base = angleOf(toTarget);
    // The law of cosines gives the angle at the limb's root: with both bones and the reach at 0.3
    // the cosine is 0.5, or 60 degrees. The clamp keeps rounding from pushing acos outside its
    // domain, which would yield NaN.
    const float cosine = std::clamp((a * a + reach * reach - b * b) / (2.0f * a * reach), -1.0f, 1.0f);
    // Turning the upper bone against the bend side lets the lower one come back to the target.
    const float upperAngle = base - side * std::acos(cosine);
    // Taking off the parent's angle and the bone's rest direction turns a stage direction into a
    // local turn. A bone resting at -90 degrees under a parent at 10, wanted at -30, needs -30 -
    // 10 + 90 = 50.
    const float upperTurn = limited(ranges, chain[0], (upperAngle - parentAngle - angleOf(upperBone)) * pw::math::DEGREES_PER_RADIAN);
    // Worked out again from the limited turn, so the lower bone is aimed from where the middle
    // joint really ends up, even if the upper bone was held back.
    const float upperWorld = parentAngle + upperTurn / pw::math::DEGREES_PER_RADIAN;
    const pw::Vec2 joint = root + turned(upperBone, upperWorld);
    const pw::Vec2 reached = root + pw::Vec2{std::cos(base), std::sin(base)} * reach;
    const float lowerWorld = angleOf(reached - joint);
    const float lowerTurn = limited(ranges, chain[1], (lowerWorld - upperWorld - angleOf(lowerBone)) * pw::math::DEGREES_PER_RADIAN);
    pose.turns[chain[0]] = upperTurn;
    pose.turns[chain[1]] = lowerTurn;
}

// Cyclic descent: from the neck down to the spine, each joint turns so that the head points at the
// target as seen from that joint, and the round repeats. Limits are applied at every step, so
// later joints and passes can make up for one that was held back.
void PoseSolver::SolveSpine(PlanarPose& pose, pw::Vec2 target, const JointRanges& ranges) const {
    const std::vector<std::string> chain = ChainOf(PoseEnd::Head);
    const auto head = static_cast<std::size_t>(indexOf("Head"));
    for (const std::string& joint : chain) pose.turns.erase(joint);
    std::vector<pw::Vec2> places;
    std::vector<float> angles;
    for (int pass = 0; pass < SPINE_PASSES; ++pass) {
        for (auto joint = chain.rbegin(); joint != chain.rend(); ++joint) {
            // Each turn moves all that hangs from the joint, so places are computed afresh before
            // the next one.
            Forward(pose, places, angles);
            const pw::Vec2 at = places[static_cast<std::size_t>(indexOf(*joint))];
            const pw::Vec2 toEnd = places[head] - at;
            const pw::Vec2 toTarget = target - at;
            // A head or target lying on the joint itself gives no usable direction, so this joint
            // sits out the step.
            if (toEnd.length() < 1e-5f || toTarget.length() < 1e-5f) continue;
            // The signed shortest angle from one direction to the other: from (0, 1) to (1, 0) the
            // cross product is -1 and the dot product 0, giving -90 degrees.
            const float change = std::atan2(cross(toEnd, toTarget), pw::Vec2::dot(toEnd, toTarget)) * pw::math::DEGREES_PER_RADIAN;
            pose.turns[*joint] = limited(ranges, *joint, pose.turns[*joint] + change);
        }
    }
}

// Hips and spine go first because the limbs hang from them; a hand placed earlier would be carried
// off its target. An end the pose does not give keeps its chain at rest and simply rides along.
PlanarPose PoseSolver::Solve(const SharedPose& pose, const JointRanges& ranges) const {
    PlanarPose out = Rest();
    if (const auto& hips = pose.at(PoseEnd::Hips)) out.hips = *hips;
    if (const auto& head = pose.at(PoseEnd::Head)) SolveSpine(out, *head, ranges);
    for (const PoseEnd limb : {PoseEnd::LeftHand, PoseEnd::RightHand, PoseEnd::LeftFoot, PoseEnd::RightFoot}) {
        if (const auto& place = pose.at(limb)) SolveLimb(out, limb, *place, ranges);
    }
    return out;
}

// Every joint's rotation is overwritten, unturned ones with zero, so the node tree matches the
// unturned rest that Forward assumes. The hips take x and y from the pose and keep their depth.
void PoseSolver::Apply(const PlanarPose& pose, pw::TemplateNode& targetPose) const {
    for (const Joint& joint : _joints) {
        pw::TemplateNode* node = targetPose.find(joint.name);
        if (!node) continue;
        const auto turn = pose.turns.find(joint.name);
        node->rotation = pw::Quat::euler(0.0f, 0.0f, turn == pose.turns.end() ? 0.0f : turn->second);
        if (joint.name == "Hips") {
            node->position.x = pose.hips.x;
            node->position.y = pose.hips.y;
        }
    }
}

} // namespace GameAssets::Scripts::GamePlay
