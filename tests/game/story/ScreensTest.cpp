/*
 * Exercises the screens through their buttons and through the game events they listen to. Presses
 * are fired straight on the button components, and the results are read from labels, the camera,
 * the saved level and the world's pending scene load. Tests that need a clean start replace the
 * world first, set the saved level or camera next and then use the screens, since the title takes
 * its number while it is being built.
 */
#include "game/ui/UIPlaySgp.h"

#include "game/core/SceneManager.h"
#include "tests/game/story/StoryStage.h"
#include "game/ui/UIGameComplete.h"
#include "game/ui/UIGameDraw.h"
#include "game/ui/UIGameOver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace story_test {
namespace {

using GameAssets::Scripts::GameUI::UIGameComplete::UIGameComplete;
using GameAssets::Scripts::GameUI::UIGameDraw::UIGameDraw;
using GameAssets::Scripts::GameUI::UIGameOver::UIGameOver;
using GameAssets::Scripts::GameUI::UIPlay::GamePlay::UIPlaySgp;

class ScreensTest : public StoryStage {
protected:
    pw::UiButton& button(pw::SceneObject& screenObject, const char* name) {
        pw::Transform* t = screenObject.transform().findDescendant(name);
        EXPECT_NE(t, nullptr) << name;
        return *t->object().component<pw::UiButton>();
    }
    std::string titleText() { return screen<UIPlaySgp>().object().transform().findDescendant("Title")->object().component<pw::UiLabel>()->text; }
    int savedLevel() { return UserDataManager::Instance(*world)->userDataSave.level; }
};

TEST_F(ScreensTest, TitleShowsTheSavedLevelPlusOne) {
    // The last level's title counts past the 32-bit range instead of wrapping.
    for (const std::int32_t saved : {0, 4, std::numeric_limits<std::int32_t>::max()}) {
        SCOPED_TRACE(saved);
        freshWorld();
        // Has to come before buildScreens(); the label text is checked without any later refresh.
        UserDataManager::Instance(*world)->userDataSave.level = saved;
        buildScreens();
        // Widened to 64 bits before the addition, so a saved 2147483647 gives "Level 2147483648";
        // adding first would overflow.
        EXPECT_EQ(titleText(), "Level " + std::to_string(std::int64_t{saved} + 1));
        EXPECT_TRUE(screen<UIPlaySgp>().object().active()) << "the title is the first screen";
    }
}

TEST_F(ScreensTest, TapToPlayHidesTheTitleAndRaisesTalking) {
    buildScreens();
    Raises<&GameEvent::Lists::OnTalking> talks{*world};
    UIPlaySgp& title = screen<UIPlaySgp>();
    button(title.object(), "TapToPlay").firePress();
    EXPECT_FALSE(title.object().ownActive());
    EXPECT_EQ(talks.count, 1);
}

// The slide takes the 0.25 s that levelScreens() sets as lerpSpeed, so the camera is still short
// of zero after 0.2 s and there after 0.3 s.
TEST_F(ScreensTest, CameraMovesOnceToXZeroThenRaisesInitiationOnce) {
    buildScreens();
    camera->transform().setPosition({-4.0f, 1.5f, -10.0f});
    Raises<&GameEvent::Lists::OnInitiation> initiations{*world};
    steps(1);
    GameEvent::DoCameraMove(*world);
    GameEvent::DoCameraMove(*world);  // a second bystander done talking in the same frame
    // The flag is up as soon as the event has been raised, before any frame runs, which is how the
    // second call in the same frame can be ignored.
    EXPECT_TRUE(UIPlaySgp::CameraMoveStarted(*world));
    seconds(0.2f);
    EXPECT_LT(camera->transform().position().x, 0.0f);
    EXPECT_EQ(initiations.count, 0) << "not before the slide ends";
    seconds(0.1f);
    EXPECT_EQ(camera->transform().position(), (pw::Vec3{0.0f, 1.5f, -10.0f})) << "only x moves";
    // Sent after the slide has ended; the flag is still set, so neither another slide nor another
    // initiation follows.
    GameEvent::DoCameraMove(*world);  // a late one
    seconds(0.5f);
    EXPECT_EQ(initiations.count, 1);
}

TEST_F(ScreensTest, DestroyingTheTitleClearsTheFlagSoTheNextSceneMovesAgain) {
    buildScreens();
    GameEvent::DoCameraMove(*world);
    ASSERT_TRUE(UIPlaySgp::CameraMoveStarted(*world));
    // Taken while the title still listens. The count must drop by exactly one, which shows that
    // the title removes its own entry and leaves the others.
    const std::size_t listeners = GameEvent::Of(*world).OnCameraMove.size();
    screen<UIPlaySgp>().object().destroy();
    // Gives the destruction a frame to take effect before the flag and the listener list are read.
    steps(1);
    EXPECT_FALSE(UIPlaySgp::CameraMoveStarted(*world));
    EXPECT_EQ(GameEvent::Of(*world).OnCameraMove.size(), listeners - 1);

    freshWorld();
    buildScreens();
    // Starts to the right of zero, where the test above starts to the left, so the slide is seen
    // to work in both directions.
    camera->transform().setPosition({3.0f, 1.0f, -10.0f});
    Raises<&GameEvent::Lists::OnInitiation> initiations{*world};
    GameEvent::DoCameraMove(*world);
    seconds(0.5f);
    EXPECT_EQ(camera->transform().position().x, 0.0f);
    EXPECT_EQ(initiations.count, 1);
}

// The win committed the level already: the completion button only moves on.
TEST_F(ScreensTest, CompletionButtonAsksForAReloadWithoutRaisingTheSavedLevelAgain) {
    buildScreens();
    UIManager::Instance(*world)->HideAllAndShowUI(GameAssets::Scripts::General::UIType::UIGameComplete);
    // Showing the screen must not request a reload by itself, or the check after the presses would
    // hold without them.
    ASSERT_FALSE(world->sceneLoadPending());
    button(screen<UIGameComplete>().object(), "Next").firePress();
    button(screen<UIGameComplete>().object(), "Next").firePress();
    EXPECT_EQ(savedLevel(), 0);
    EXPECT_TRUE(world->sceneLoadPending());
}

TEST_F(ScreensTest, OverAndDrawButtonsReloadWithoutChangingTheLevel) {
    for (const auto type : {GameAssets::Scripts::General::UIType::UIGameOver, GameAssets::Scripts::General::UIType::UIGameDraw}) {
        // Each screen gets its own world, because a load still pending from the first would
        // satisfy the check for the second.
        freshWorld();
        buildScreens();
        UIManager::Instance(*world)->HideAllAndShowUI(type);
        pw::SceneObject& shown = type == GameAssets::Scripts::General::UIType::UIGameOver ? screen<UIGameOver>().object()
                                                                                          : screen<UIGameDraw>().object();
        button(shown, type == GameAssets::Scripts::General::UIType::UIGameOver ? "Retry" : "Again").firePress();
        EXPECT_EQ(savedLevel(), 0);
        EXPECT_TRUE(world->sceneLoadPending());
    }
}

// The completion screen's button is optional; the other two require theirs.
TEST_F(ScreensTest, ScreensWithoutTheirButtons) {
    struct Case {
        const char* type;
        bool errorLine;
    };
    for (const Case c : {Case{"UIGameComplete", false}, Case{"UIGameOver", true}, Case{"UIGameDraw", true}}) {
        SCOPED_TRACE(c.type);
        // The three cases are built into one world and share one log, so the lines of the previous
        // case have to go first.
        pw::Log::clear();
        pw::TemplateNode bare;
        bare.name = std::string("Bare") + c.type;
        // Sets the type and leaves out the button path. The build still succeeds; for the screens
        // that require a button, the lack shows as a log line.
        bare.with(c.type, {{"uiType", c.type}});
        auto built = pw::buildRoots(*world, {bare}, "bare screen");
        ASSERT_TRUE(built.ok()) << built.error();
        EXPECT_EQ(pw::Log::lines().size(), c.errorLine ? 1u : 0u);
        EXPECT_FALSE(world->sceneLoadPending());
    }
}

} // namespace
} // namespace story_test
