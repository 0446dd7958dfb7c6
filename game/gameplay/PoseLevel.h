#pragma once
// A level made from a SharedPose rather than from a file: a copy of a shipped level's template
// with the target pose bent by PoseSolver, the bystander's line set to the request, and the pose's
// name as the level's title. Shared codes and the pose of the day play through this.

#include "engine/core/Result.h"
#include "game/core/Level.h"
#include "game/data/SharedPose.h"
#include "game/gameplay/PoseSolver.h"

#include <memory>

namespace GameAssets::Scripts::GamePlay {

class PoseLevel {
public:
    /// Node names in a level template that a pose level changes.
    static constexpr const char* TARGET_POSE = "TargetPose";
    static constexpr const char* TALK_TEXT = "PlayerTalkText";
    /// The request's bubble over the asking bystander, kept up through the round.
    static constexpr const char* REQUEST_TEXT = "Request";

    /// The level, or one line naming what the base level's template lacks.
    static pw::Result<std::shared_ptr<GameModel::Level>> Make(const GameModel::Level& base, const GameModel::SharedPose& pose,
                                                               const JointRanges& ranges);
    /// The target pose node of a level template; null when it has none.
    static const pw::TemplateNode* TargetPose(const pw::TemplateNode& root);
};

} // namespace GameAssets::Scripts::GamePlay
