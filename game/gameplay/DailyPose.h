#pragma once
// The pose of the day: from a calendar date, a pose made by turning the rig's joints within
// ranges a body is comfortable in (and within the joints' limits), with a name and a request drawn
// from lists. The same date gives the same pose on every machine and in every build: the draws come
// from the engine's random source (a fully specified generator, read without a library's
// distributions), seeded from the date alone and not from a run's --seed, so that everyone who
// plays a date plays the same pose.
// `attempt` draws further poses of the same date, for a maker that refuses one (the program proves
// each with the autoplay and takes the first that finishes).

#include "engine/core/RandomSource.h"
#include "game/data/SharedPose.h"
#include "game/gameplay/PoseSolver.h"

#include <chrono>
#include <cstdint>
#include <span>
#include <string_view>

namespace GameAssets::Scripts::GamePlay {

class DailyPose {
public:
    /// The daily draws' source, seeded from the date and the attempt.
    using Random = pw::RandomSource;
    /// The seed of a date's attempt: days since 1970 times MOST_ATTEMPTS, plus the attempt.
    static std::uint32_t SeedOf(std::chrono::year_month_day date, int attempt);
    /// Attempts a date has seeds of its own for.
    static constexpr int MOST_ATTEMPTS = 8;

    /// Joints and how far each may turn for a daily pose (degrees from rest); the left side's,
    /// mirrored for the right.
    static const JointRanges& ComfortableRanges();
    static std::span<const std::string_view> Names();
    static std::span<const std::string_view> Requests();

    /// The pose of `date`; `limits` narrows the comfortable ranges further.
    static GameModel::SharedPose Candidate(const PoseSolver& rig, std::chrono::year_month_day date, int attempt,
                                           const JointRanges& limits);
    /// The date as "YYYY-MM-DD" and back; empty for text that is not a real date of the years 1970 to 9999.
    static std::string DateText(std::chrono::year_month_day date);
    static std::optional<std::chrono::year_month_day> ParseDate(std::string_view text);
};

} // namespace GameAssets::Scripts::GamePlay
