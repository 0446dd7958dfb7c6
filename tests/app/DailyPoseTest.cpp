// The pose of the day: one pose per date, the same wherever it is made, named and asked for from
// the lists, carried by a code, and finishable by the autoplay for every date of a year.

#include "app/autoplay/PoseProof.h"
#include "game/core/Level.h"
#include "game/data/LevelManager.h"
#include "game/data/PoseCode.h"
#include "game/gameplay/DailyPose.h"
#include "game/gameplay/PoseLevel.h"
#include "tests/support/ShippedSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>

namespace pw::app {
namespace {

using GameAssets::Scripts::GameModel::PoseCode;
using GameAssets::Scripts::GameModel::SharedPose;
using GameAssets::Scripts::GamePlay::DailyPose;

std::chrono::year_month_day dayOf(int first, int offset) {
    return std::chrono::year_month_day(std::chrono::sys_days(std::chrono::year{first} / 1 / 1) + std::chrono::days(offset));
}

// The candidate a run would play, built on the shipped first level.
SharedPose candidate(std::chrono::year_month_day date, int attempt) {
    GameSession session(pw::test::shippedSettings());
    EXPECT_TRUE(session.start());
    const auto first = GameAssets::Scripts::GameManager::LevelManager::Instance(session.world())->FirstLevel();
    return PoseProof::DailyCandidate(date, attempt)(*first).value();
}

TEST(DailyPose, EachDateHasItsOwnPoseNamedFromTheListsAndCarriedByACode) {
    std::set<std::string> codes;
    for (int day = 0; day < 20; ++day) {
        const auto date = dayOf(2027, day * 17);
        const SharedPose pose = candidate(date, 0);
        EXPECT_EQ(candidate(date, 0), pose) << "the same date, the same pose";
        const auto names = DailyPose::Names();
        const auto requests = DailyPose::Requests();
        EXPECT_NE(std::find(names.begin(), names.end(), pose.name), names.end());
        EXPECT_NE(std::find(requests.begin(), requests.end(), pose.request), requests.end());
        auto code = PoseCode::Write(pose);
        ASSERT_TRUE(code) << code.error();
        EXPECT_EQ(PoseCode::Read(*code).value(), pose) << "the day's pose is already on the grid";
        codes.insert(*code);
        EXPECT_NE(candidate(date, 1), pose) << "a further attempt draws another pose";
    }
    EXPECT_EQ(codes.size(), 20u);
}

TEST(DailyPose, EveryNameAndRequestFitACodeThatMovesEveryEnd) {
    SharedPose pose;
    for (auto& end : pose.ends) end = pw::Vec2{0.0f, 1.0f};
    for (const auto name : DailyPose::Names()) {
        for (const auto request : DailyPose::Requests()) {
            pose.name = std::string(name);
            pose.request = std::string(request);
            EXPECT_TRUE(PoseCode::Write(pose)) << name << " / " << request;
        }
    }
}

TEST(DailyPose, DatesReadOnlyAsRealDays) {
    EXPECT_EQ(DailyPose::DateText(*DailyPose::ParseDate("2028-02-29")), "2028-02-29");
    for (const char* bad : {"2027-02-29", "2027-13-01", "2027-00-10", "2027-1-1", "27-01-01", "2027/01/01", "1969-12-31",
                            "2027-01-01x", "+027-01-01", ""})
        EXPECT_FALSE(DailyPose::ParseDate(bad)) << bad;
}

// The 365 days of 2027, a month per test so that they run side by side and each stays well inside
// the test time limit under the sanitizers: each date's pose is proved by the autoplay.
class DailyPoseYear : public ::testing::TestWithParam<unsigned> {};

TEST_P(DailyPoseYear, EveryDateHasAPoseTheAutoplayFinishes) {
    using namespace std::chrono;
    const year_month month = year{2027} / GetParam();
    const int first = static_cast<int>((sys_days(month / 1) - sys_days(year{2027} / 1 / 1)).count());
    const int last = first + static_cast<int>(static_cast<unsigned>(year_month_day_last(month.year(), month_day_last(month.month())).day()));
    int redrawn = 0;
    for (int day = first; day < last; ++day) {
        const auto date = dayOf(2027, day);
        // The first candidate the autoplay finishes is the day's pose; a day with none fails here.
        const bool firstFinishes = PoseProof::Finishes(POSEWISE_ASSET_DIR, PoseProof::DailyCandidate(date, 0));
        if (!firstFinishes) {
            ++redrawn;
            EXPECT_TRUE(PoseProof::Daily(POSEWISE_ASSET_DIR, date)) << DailyPose::DateText(date);
        }
    }
    RecordProperty("redrawn", redrawn);
    std::printf("days %d-%d of 2027: %d needed a second draw\n", first + 1, last, redrawn);
}

INSTANTIATE_TEST_SUITE_P(Months, DailyPoseYear, ::testing::Range(1u, 13u));

} // namespace
} // namespace pw::app
