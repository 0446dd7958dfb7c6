/*
 * Turns a chain end into one of two fixed texts, the joint name or the phrase for messages; both
 * views point at literals and never dangle.
 */
#include "game/data/SharedPose.h"

namespace GameAssets::Scripts::GameModel {

std::string_view PoseEndJoint(PoseEnd end) {
    switch (end) {
    case PoseEnd::Hips: return "Hips";
    case PoseEnd::Head: return "Head";
    case PoseEnd::LeftHand: return "LeftHand";
    case PoseEnd::RightHand: return "RightHand";
    case PoseEnd::LeftFoot: return "LeftFoot";
    case PoseEnd::RightFoot: return "RightFoot";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "";
}

std::string_view PoseEndWords(PoseEnd end) {
    switch (end) {
    case PoseEnd::Hips: return "the hips";
    case PoseEnd::Head: return "the head";
    case PoseEnd::LeftHand: return "the left hand";
    case PoseEnd::RightHand: return "the right hand";
    case PoseEnd::LeftFoot: return "the left foot";
    case PoseEnd::RightFoot: return "the right foot";
    }
    return "";
}

} // namespace GameAssets::Scripts::GameModel
