// Stars for a finished level: one to three from the percentage reached, the best per level kept in
// the preferences under a key of its own (never lowered), and a stored value that is not a star
// count read as none.

#include "engine/core/MemoryPrefsBackend.h"
#include "engine/core/PrefsStore.h"
#include "game/data/LevelStars.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using GameAssets::Scripts::GameManager::LevelStars;

TEST(LevelStars, ThePercentageGivesOneToThreeStarsAtEightyNinetyAndNinetySeven) {
    const struct {
        float percent;
        int stars;
    } cases[] = {{0.0f, 0}, {79.9f, 0}, {80.0f, 1}, {89.9f, 1}, {90.0f, 2}, {96.9f, 2}, {97.0f, 3}, {100.0f, 3}};
    for (const auto& c : cases) EXPECT_EQ(LevelStars::ForPercent(c.percent), c.stars) << c.percent;
}

TEST(LevelStars, TheBestIsKeptPerLevelSavedAtOnceAndNeverLowered) {
    auto backend = std::make_shared<pw::MemoryPrefsBackend>();
    pw::PrefsStore prefs(backend);
    EXPECT_EQ(LevelStars::Best(prefs, 4), 0) << "never finished";
    EXPECT_EQ(LevelStars::Record(prefs, 4, 2), 2);
    EXPECT_FALSE(prefs.hasUnsavedChanges()) << "saved at once";
    EXPECT_EQ(LevelStars::Record(prefs, 4, 1), 2) << "a worse finish keeps the best";
    EXPECT_EQ(LevelStars::Record(prefs, 4, 3), 3);
    EXPECT_EQ(LevelStars::Best(prefs, 4), 3);
    EXPECT_EQ(LevelStars::Best(prefs, 5), 0) << "each level its own";
    EXPECT_EQ(prefs.get("stars.4"), "3");
    pw::PrefsStore reopened(backend);
    EXPECT_EQ(LevelStars::Best(reopened, 4), 3) << "kept across a restart";
}

TEST(LevelStars, AStoredValueThatIsNotAStarCountReadsAsNone) {
    pw::PrefsStore prefs(std::make_shared<pw::MemoryPrefsBackend>());
    for (const char* stored : {"", "4", "-1", "22", "x", "2 "}) {
        prefs.set(LevelStars::KeyOf(0), stored);
        EXPECT_EQ(LevelStars::Best(prefs, 0), 0) << "\"" << stored << "\"";
    }
    EXPECT_EQ(LevelStars::Record(prefs, 0, 7), 3) << "more than three is three";
}

} // namespace
