/*
 * Gives the pose of a date, either from the installed maker or, without one, as an unproven first
 * draw on the rig read from the first level's prefab.
 */
#include "game/gameplay/DailyPoseMaker.h"

#include "game/core/Level.h"
#include "game/gameplay/DailyPose.h"
#include "game/gameplay/PoseLevel.h"
#include "game/gameplay/PoseSolver.h"

#include <ctime>

namespace GameAssets::Scripts::GamePlay {

pw::Result<GameModel::SharedPose> DailyPoseMaker::Make(std::chrono::year_month_day date, const GameModel::Level& first) const {
    if (_maker) return _maker(date, first);
    std::string unread;
    // Held to the end of the function, because `target` points into this template.
    const std::shared_ptr<pw::Template> prefab = first.levelPrefab.get(unread);
    const pw::TemplateNode* target = prefab ? PoseLevel::TargetPose(prefab->root) : nullptr;
    const auto rig = target ? PoseSolver::FromTarget(*target) : std::nullopt;
    if (!rig) return pw::Error{"pose of the day: [" + first.assetPath + "] the first level has no complete target pose"};
    return DailyPose::Candidate(*rig, date, 0, JointLimits(prefab->root));
}

std::chrono::year_month_day DailyPoseMaker::Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0, so March 2024 arrives as 124 and 2. The date
    // changes at local midnight.
    return std::chrono::year_month_day{std::chrono::year{local.tm_year + 1900},
                                       std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                                       std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

} // namespace GameAssets::Scripts::GamePlay
