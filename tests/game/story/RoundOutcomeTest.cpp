/*
 * Drives the win, lose and draw outcomes directly and checks the game state, the screens, the
 * saved level and how often the characters are stopped. Every test starts from a full set of
 * screens and passes a callback that merely counts its calls. The order of steps inside an outcome
 * shows through repeated calls and through a screen list emptied beforehand.
 */
#include "game/gameplay/RoundOutcome.h"

#include "tests/game/story/StoryStage.h"
#include "game/ui/UIGameComplete.h"
#include "game/ui/UIGameDraw.h"
#include "game/ui/UIGameOver.h"
#include "game/ui/UIPlaySgp.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace story_test {
namespace {

using GameAssets::Scripts::GameManager::RoundOutcome;
using GameAssets::Scripts::GameUI::UIGameComplete::UIGameComplete;
using GameAssets::Scripts::GameUI::UIGameDraw::UIGameDraw;
using GameAssets::Scripts::GameUI::UIGameOver::UIGameOver;
using GameAssets::Scripts::General::GameState;

class RoundOutcomeTest : public StoryStage {
protected:
    void SetUp() override {
        StoryStage::SetUp();
        buildScreens();
        // Drops what building the screens logged, so that logCount() sees the state changes of the
        // test alone.
        pw::Log::clear();
    }
    void stop() { ++stops; }
    // The callback is bound to this fixture and raises stops, the counter that the tests compare
    // with the number of outcomes.
    RoundOutcome::StopCharacters stopper() { return RoundOutcome::StopCharacters::bind<&RoundOutcomeTest::stop>(*this); }
    GameManager& manager() { return *GameManager::Instance(*world); }
    template <class T>
    bool shown() {
        return screen<T>().object().active();
    }
    int savedLevel() { return UserDataManager::Instance(*world)->userDataSave.level; }

    int stops = 0;
};

// The second win is ignored as a whole: one state line, one stop, and a level that goes from 0 to
// 1 and not to 2.
TEST_F(RoundOutcomeTest, WinEndsTheRoundOnceAndAdvancesTheLevelOnce) {
    RoundOutcome::OnWin(manager(), stopper());
    RoundOutcome::OnWin(manager(), stopper());
    EXPECT_TRUE(manager().IsGameState(GameState::Win));
    EXPECT_EQ(logCount("GAME STATE ===> Win"), 1u);
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(shown<UIGameComplete>());
    EXPECT_TRUE(shown<GameAssets::Scripts::GameUI::UIPlay::GamePlay::UIPlaySgp>()) << "other screens stay as they are";
    EXPECT_EQ(savedLevel(), 1);
}

// A repeated loss logs no second state change but stops the characters again, hence one line and
// two stops.
TEST_F(RoundOutcomeTest, LoseAndDrawShowTheirScreenAndStopTheCharactersEachTime) {
    RoundOutcome::OnLose(manager(), stopper());
    RoundOutcome::OnLose(manager(), stopper());
    EXPECT_TRUE(manager().IsGameState(GameState::Lose));
    EXPECT_EQ(logCount("GAME STATE ===> Lose"), 1u);
    EXPECT_EQ(stops, 2);
    EXPECT_TRUE(shown<UIGameOver>());
    RoundOutcome::OnDraw(manager(), stopper());
    EXPECT_TRUE(manager().IsGameState(GameState::Draw));
    EXPECT_TRUE(shown<UIGameOver>() && shown<UIGameDraw>()) << "both outcome screens are then visible";
    // An earlier loss or draw does not block a win; it still changes the state and raises the
    // level from 0 to 1.
    RoundOutcome::OnWin(manager(), stopper());
    EXPECT_TRUE(manager().IsGameState(GameState::Win));
    EXPECT_EQ(savedLevel(), 1);
}

TEST_F(RoundOutcomeTest, AMissingOutcomeScreenFailsLoseToItsCallerButWinOnlyToTheLog) {
    // Empties the list but leaves the manager in place, so it is the lookup of the screen that
    // fails.
    UIManager::Instance(*world)->uis.clear();
    EXPECT_THROW(RoundOutcome::OnLose(manager(), stopper()), std::runtime_error);
    EXPECT_THROW(RoundOutcome::OnDraw(manager(), stopper()), std::runtime_error);
    EXPECT_TRUE(manager().IsGameState(GameState::Playing)) << "the screen comes first, so nothing changed";
    EXPECT_EQ(stops, 0);
    EXPECT_NO_THROW(RoundOutcome::OnWin(manager(), stopper()));
    // A win sets its state before it looks for the screen, the reverse of losing and drawing, so
    // the state stands although the rest failed.
    EXPECT_TRUE(manager().IsGameState(GameState::Win));
    EXPECT_EQ(pw::Log::lines().back().text, "GameManager: [OnWin] failed: the screen manager lists no UIGameComplete");
    EXPECT_EQ(savedLevel(), 0) << "the failure comes before the level up";
}

} // namespace
} // namespace story_test
