// The shipped game's toolbox pieces through the real start-up and the real input path: the
// level-select screen on the title, replaying a level without touching the saved progress, the
// level change behind its transition, and the confetti the finish button fires.

#include "app/GameSession.h"
#include "app/autoplay/Autoplay.h"
#include "app/replay/PointerDriver.h"
#include "app/replay/ScreenTarget.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/SoundPlayback.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "game/data/LevelManager.h"
#include "game/data/UserDataManager.h"
#include "game/ui/UIGameStart.h"
#include "game/ui/UIManager.h"
#include "tests/support/ShippedSettings.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace pw::app {
namespace {

using GameAssets::Scripts::GameManager::LevelManager;
using GameAssets::Scripts::GameManager::UserDataManager;

// Each test gets a whole game of its own, started from the shipped settings. The driver's callback
// steps the session, so taps and waits move the real game on; the helpers look objects up by name
// on every call, because panels and scenes come and go between frames. The session is declared
// before the driver, so the driver, whose callback uses the session, is destroyed first.
class ShippedGame : public ::testing::Test {
protected:
    void SetUp() override {
        GameSettings settings = pw::test::shippedSettings();
        session = std::make_unique<GameSession>(settings);
        ASSERT_TRUE(session->start());
        driver = std::make_unique<PointerDriver>(world(), [this] {
            session->step();
            return true;
        });
    }
    pw::World& world() { return session->world(); }
    // Hands back the autoplay's exit code, 0 on success. Its report is added to `out`, so a test
    // that reads one run's report clears the earlier text first.
    int play(int levels) {
        Autoplay autoplay(world(), *driver, out);
        return autoplay.run(levels);
    }
    // False when the object is not found or has no point on the screen, so a missing button fails
    // the caller's assertion instead of crashing.
    bool tap(const std::string& name) {
        pw::SceneObject* object = ScreenTarget::find(world(), name);
        if (!object) return false;
        const auto point = ScreenTarget::pointOf(world(), *object);
        return point && driver->tap(*point);
    }
    // Checks before each frame, so a condition that already holds costs no frame, and once more
    // after the last one, so a change made by frame 600 still counts.
    bool waitFor(const std::function<bool()>& ready, int frames = 600) {
        for (int i = 0; i < frames; ++i) {
            if (ready()) return true;
            driver->wait(1);
        }
        return ready();
    }
    // Empty while there is no title label, so it can be polled across a scene load: the comparison
    // just fails until the new title is there.
    std::string title() {
        pw::SceneObject* label = ScreenTarget::find(world(), "Canvas/UIPlaySgp/TxtTitle");
        return label ? label->component<pw::UiLabel>()->text : "";
    }
    // Counts from zero: after two wins it is 2, and the title reads "Level 3".
    std::int32_t saved() { return UserDataManager::Instance(world())->userDataSave.level; }
    // Also counts from zero, but follows the level on the screen: while level 1 is replayed this
    // is 0 and saved() stays 2.
    std::int32_t playing() { return LevelManager::Instance(world())->CurrentLevelNumber(); }

    std::unique_ptr<GameSession> session;
    std::unique_ptr<PointerDriver> driver;
    std::ostringstream out;
};

TEST_F(ShippedGame, TheLevelSelectShowsTheLevelsReachedAndReplaysOneWithoutChangingTheSave) {
    ASSERT_EQ(play(2), 0) << out.str();
    ASSERT_EQ(saved(), 2);
    ASSERT_EQ(title(), "Level 3");

    ASSERT_TRUE(tap("BtnLevels"));
    ASSERT_TRUE(waitFor([this] { return ScreenTarget::find(world(), "LevelSelectPanel") != nullptr; }));
    // Every level: number and name for those reached, "Locked" for the others; best stars shown.
    std::vector<std::string> shown;
    // The reference is used only while the list is open; the checks after a level is picked look
    // objects up afresh.
    const pw::Transform& grid = ScreenTarget::find(world(), "LevelGrid")->transform();
    ASSERT_EQ(grid.childCount(), 15u);
    const auto text = [&](std::size_t cell, const char* part) {
        return grid.child(cell).findDescendant(part)->object().component<pw::UiLabel>()->text;
    };
    // Four cells cover every case: two levels won, the third being played, and the first locked
    // one.
    for (std::size_t i = 0; i < 4; ++i) shown.push_back(text(i, "Number") + " " + text(i, "Name"));
    EXPECT_EQ(shown, (std::vector<std::string>{"1 Hands up", "2 Strong", "3 Point", "4 Locked"}));
    const auto colour = [&](std::size_t cell) { return grid.child(cell).object().component<pw::UiImage>()->color; };
    // Cell 1 is the yardstick, reached but not being played, so the marked cell and the locked
    // cell must each differ from it.
    EXPECT_NE(colour(2), colour(1)) << "the level being played is marked";
    EXPECT_NE(colour(3), colour(1)) << "a locked level looks locked";
    // Earned stars are told by their tint: a green part above 0.7 counts as one, so three bright
    // stars add up to 3.
    const auto stars = [&](std::size_t cell) {
        int earned = 0;
        for (const char* name : {"Star1", "Star2", "Star3"})
            earned += grid.child(cell).findDescendant(name)->object().component<pw::UiImage>()->color.g > 0.7f;
        return earned;
    };
    EXPECT_EQ(stars(0), 3) << "the autoplay matches the pose fully";
    EXPECT_EQ(stars(2), 0) << "not finished yet";
    EXPECT_FALSE(grid.child(3).findDescendant("Stars")->object().ownActive());
    // The tap must reach the locked cell, yet the list stays open and, two frames later, the title
    // is unchanged.
    ASSERT_TRUE(tap("Level4"));
    EXPECT_NE(ScreenTarget::find(world(), "LevelSelectPanel"), nullptr) << "a locked level does not play";
    driver->wait(2);
    EXPECT_EQ(title(), "Level 3");

    ASSERT_TRUE(tap("Level1"));
    ASSERT_TRUE(waitFor([this] { return title() == "Level 1"; })) << title();
    EXPECT_EQ(playing(), 0);
    EXPECT_EQ(saved(), 2) << "picking a level saves nothing";

    // Drops the report of the first two levels, so the prefix check below sees only the replayed
    // one.
    out.str("");
    ASSERT_EQ(play(1), 0) << out.str();
    // rfind() from position 0 can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(out.str().rfind("level 1: ", 0), 0u) << out.str();
    EXPECT_EQ(saved(), 2) << "finishing an earlier level neither lowers nor raises the saved level";
    ASSERT_TRUE(waitFor([this] { return title() == "Level 3"; })) << title();
    EXPECT_EQ(playing(), 2) << "the next round is the saved level again";

    // No wait stands between these taps, so the list must be open by the time the first one
    // returns.
    ASSERT_TRUE(tap("BtnLevels"));
    ASSERT_TRUE(tap("BtnLevelsBack"));
    EXPECT_EQ(ScreenTarget::find(world(), "LevelSelectPanel"), nullptr) << "back closes the list";
}

TEST_F(ShippedGame, TheLevelChangeRunsBehindTheTransitionAndTheFinishFiresTheConfetti) {
    // Every frame of the run: how far the completion's cover has come while it shows.
    std::vector<float> cover;
    // Replaces the fixture's driver before the autoplay takes a reference to it. The callback
    // writes to the local `cover`, so this driver may step frames only while the test body runs.
    driver = std::make_unique<PointerDriver>(world(), [this, &cover] {
        session->step();
        // Frames without the image add nothing, so `cover` holds the transition alone.
        if (const auto* image = ScreenTarget::find(world(), "ImgTransition"))
            cover.push_back(image->component<pw::UiImage>()->material->getFloat("_Progress"));
        return true;
    });
    // Both counts start at values that fail the checks below, so the test cannot pass when a
    // moment is never announced.
    std::size_t confettiWhilePosing = 1;
    std::size_t confettiAtTheWin = 0;
    Autoplay autoplay(world(), *driver, out);
    autoplay.onMoment([&](int, const std::string& moment) {
        const auto* confetti = ScreenTarget::find(world(), "Main Camera/Confetti");
        const std::size_t live = confetti ? confetti->component<pw::ParticleEffect>()->particles().size() : 0;
        if (moment == "posing") confettiWhilePosing = live;
        if (moment == "win") confettiAtTheWin = live;
    });
    ASSERT_EQ(autoplay.run(1), 0) << out.str();

    EXPECT_EQ(confettiWhilePosing, 0u);
    EXPECT_GT(confettiAtTheWin, 50u) << "the finish button's press list fired the confetti";
    EXPECT_EQ(saved(), 1);
    EXPECT_EQ(title(), "Level 2");
    // 1.1 at 2.2 a second: about 60 frames of a growing cover before the next level loads.
    ASSERT_GE(cover.size(), 55u);
    EXPECT_LE(cover.size(), 65u);
    // Equal neighbours still count as sorted: the cover may pause but never fall back.
    EXPECT_TRUE(std::is_sorted(cover.begin(), cover.end()));
    // The last value seen is the full 1.1, so the cover was complete before the image went away.
    EXPECT_FLOAT_EQ(cover.back(), 1.1f);
}

// Three quick taps on Finish once gave three finish sounds: the round is won once.
TEST_F(ShippedGame, ASecondFinishPressDoesNothing) {
    // The cast is unchecked: it relies on the shipped test settings giving the session a silent
    // backend.
    auto& sound = static_cast<pw::SilentAudioBackend&>(world().system<pw::SoundPlayback>().backend());
    Autoplay autoplay(world(), *driver, out);
    pw::UiButton* finish = nullptr;
    std::size_t startsAtTheFirstPress = 0;
    autoplay.onMoment([&](int, const std::string& moment) {
        if (moment != "posing") return;
        using GameAssets::Scripts::GameUI::UIGameStart::UIGameStart;
        // Taken from the screen's own field and kept, because the first press hides the button and
        // the later presses need it all the same.
        finish = GameAssets::Scripts::GameManager::UIManager::Instance(world())->GetUI<UIGameStart>()->tapToFinish.get();
        // Cleared just before the tap, so all counts below start at the first press.
        sound.clear();
        ASSERT_TRUE(tap("TapToFinish"));
        startsAtTheFirstPress = sound.count(pw::AudioCall::Kind::Start);
        EXPECT_FALSE(finish->object().ownActive()) << "the button goes with the first press";
        // Runs the press list directly, past the pointer input, which would not find a hidden
        // button.
        finish->firePress();  // a press that still reaches it
        finish->firePress();
        driver->wait(2);
    });
    // The autoplay's own tap then finds no finish button on the screen.
    EXPECT_NE(autoplay.run(1), 0);
    driver->wait(360);  // the whole celebration, up to the tap button
    ASSERT_NE(ScreenTarget::find(world(), "TapToHeek"), nullptr);
    std::vector<std::string> started;
    // The calls hold more than starts, so only starts are kept, by clip name, from the first press
    // to the end of the celebration.
    for (const pw::AudioCall& call : sound.calls())
        if (call.kind == pw::AudioCall::Kind::Start) started.push_back(call.clip);
    EXPECT_EQ(startsAtTheFirstPress, 1u);
    EXPECT_EQ(std::count(started.begin(), started.end(), "Win"), 1) << "the win sounds at the press, once";
    EXPECT_EQ(std::count(started.begin(), started.end(), "Finish"), 1) << "the tap button's cue, once";
}

// A phone closes the game at any moment: the data folder as it stands once the completion screen
// shows (copied then, as a killed process leaves it) already holds the won level.
TEST(WonLevel, AGameClosedOnTheCompletionScreenKeepsTheWonLevel) {
    const pw::test::TempFolder folder("posewise-won-level");
    GameSettings settings = pw::test::shippedSettings();
    settings.prefsBackend = nullptr;  // the real save file in the data folder
    settings.dataDir = folder / "played";
    bool closed = false;
    {
        GameSession session(settings);
        ASSERT_TRUE(session.start());
        PointerDriver driver(session.world(), [&] {
            // Once the copy is taken no further frame runs: false makes the driver's calls fail,
            // and the autoplay gives up with a code other than 0.
            if (closed) return false;
            session.step();
            return true;
        });
        std::ostringstream out;
        Autoplay autoplay(session.world(), driver, out);
        autoplay.onMoment([&](int, const std::string& moment) {
            if (moment != "complete") return;
            // Copied while the session is still alive, so the copy holds only what had reached the
            // disk by then. Anything written as the session closes lands in "played" and cannot
            // help the test pass.
            std::filesystem::copy(folder / "played", folder / "closed", std::filesystem::copy_options::recursive);
            closed = true;
        });
        EXPECT_NE(autoplay.run(1), 0) << "the run stops on the completion screen";
        ASSERT_TRUE(closed) << out.str();
    }
    // The second session starts from the copy, not from the folder the first one closed normally.
    settings.dataDir = folder / "closed";
    GameSession again(settings);
    ASSERT_TRUE(again.start());
    EXPECT_EQ(UserDataManager::Instance(again.world())->userDataSave.level, 1);
    EXPECT_EQ(LevelManager::Instance(again.world())->CurrentLevelNumber(), 1) << "the next start plays level 2";
}

} // namespace
} // namespace pw::app
