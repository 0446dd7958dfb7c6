#pragma once
// A pose as players pass it around: the places of the chain ends the maker moved, in the stage's
// plane, with the pose's name and what the bystander asks for. Ends left out stay where the rest
// pose has them (the limbs' ends relative to the hips). PoseCode turns one into a short text.

#include "engine/math/Vec2.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace GameAssets::Scripts::GameModel {

/// The rig's chain ends that carry a marker, in the order a code lists them.
enum class PoseEnd { Hips, Head, LeftHand, RightHand, LeftFoot, RightFoot };

inline constexpr std::size_t POSE_END_COUNT = 6;

/// The joint's name in the level templates ("LeftHand"); its marker is "Marker" + that name.
std::string_view PoseEndJoint(PoseEnd end);
/// For messages: "the left hand".
std::string_view PoseEndWords(PoseEnd end);

struct SharedPose {
    /// Shown on the title and the completion screen.
    std::string name;
    /// The bystander's line.
    std::string request;
    /// Metres in the stage's plane (x to the character's left, y up, the stage's origin on the
    /// ground under the hips); empty where the end stays at rest.
    std::array<std::optional<pw::Vec2>, POSE_END_COUNT> ends;

    std::optional<pw::Vec2>& at(PoseEnd end) { return ends[static_cast<std::size_t>(end)]; }
    const std::optional<pw::Vec2>& at(PoseEnd end) const { return ends[static_cast<std::size_t>(end)]; }

    bool operator==(const SharedPose&) const = default;
};

} // namespace GameAssets::Scripts::GameModel
