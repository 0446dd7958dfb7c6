#pragma once
// Proves a pose finishable before anyone is asked to play it: the pose is played as a level by the
// autoplay in a world of its own (preferences in memory, nothing written, nothing on the terminal).
// The pose of the day is the first pose drawn for its date that passes.

#include "app/GameSession.h"
#include "engine/core/Result.h"
#include "game/data/SharedPose.h"
#include "game/gameplay/DailyPose.h"

#include <chrono>
#include <filesystem>

namespace pw::app {

class PoseProof {
public:
    /// Poses drawn for one date before the day counts as having none.
    static constexpr int MOST_ATTEMPTS = GameAssets::Scripts::GamePlay::DailyPose::MOST_ATTEMPTS;

    /// Whether the autoplay finishes the pose that `pose` makes.
    static bool Finishes(const std::filesystem::path& assets, const PoseSource& pose);
    /// The `attempt`-th pose drawn for `date`, built on the rig of the first level.
    static PoseSource DailyCandidate(std::chrono::year_month_day date, int attempt);
    /// The pose of the day: the first candidate of `date` the autoplay finishes, as a pose source
    /// for the run that plays it; an error line when none of them does.
    static pw::Result<PoseSource> Daily(const std::filesystem::path& assets, std::chrono::year_month_day date);
    /// Today's date on the player's calendar.
    static std::chrono::year_month_day Today();
};

} // namespace pw::app
