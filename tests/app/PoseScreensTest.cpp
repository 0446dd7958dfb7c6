// The title's ways into poses through the real start-up and the real input path: "Play a code"
// typed or pasted (a bad code leaves the reader's line and changes nothing), "Pose of the day" with
// its stars kept per date, and a pose's completion screen copying its code.

#include "app/GameSession.h"
#include "app/autoplay/Autoplay.h"
#include "app/replay/PointerDriver.h"
#include "app/replay/ScreenTarget.h"
#include "engine/core/PrefsStore.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/ClipboardAccess.h"
#include "engine/platform/PageAddress.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "game/core/Enums.h"
#include "game/core/LevelChoice.h"
#include "game/data/LevelManager.h"
#include "game/data/LevelStars.h"
#include "game/data/PoseCode.h"
#include "game/data/UserDataManager.h"
#include "game/gameplay/DailyPose.h"
#include "game/gameplay/DailyPoseMaker.h"
#include "game/ui/UIManager.h"
#include "tests/support/ShippedSettings.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace pw::app {
namespace {

using GameAssets::Scripts::GameManager::LevelChoice;
using GameAssets::Scripts::GameManager::LevelManager;
using GameAssets::Scripts::GameManager::LevelStars;
using GameAssets::Scripts::GameManager::UserDataManager;
using GameAssets::Scripts::GameModel::PoseCode;
using GameAssets::Scripts::GamePlay::DailyPose;
using GameAssets::Scripts::GamePlay::DailyPoseMaker;

// A pose of the README's: "Lean out".
constexpr const char* GOOD_CODE = "BodgPp0ReyYmgThw0AkV1gAWQ2BwlkQlihwjhyFpwA0X";

// Runs the shipped game in a session of its own for each test and works it through a
// PointerDriver, whose callback steps that session, so the driver's waits, taps and keys move the
// game on frame by frame. The helpers look objects up by name on each call, because the tests move
// between screens and scenes.
class PoseScreens : public ::testing::Test {
protected:
    void SetUp() override {
        session = std::make_unique<GameSession>(pw::test::shippedSettings());
        ASSERT_TRUE(session->start());
        driver = std::make_unique<PointerDriver>(world(), [this] {
            session->step();
            return true;
        });
        driver->wait(5);
    }
    pw::World& world() { return session->world(); }
    // False both when no object of that name is found and when it has no point to press, so an
    // ASSERT_TRUE around it also checks that the button can be reached.
    bool tap(const std::string& name) {
        pw::SceneObject* object = ScreenTarget::find(world(), name);
        if (!object) return false;
        const auto point = ScreenTarget::pointOf(world(), *object);
        return point && driver->tap(*point);
    }
    // Checks before each frame, so a condition that already holds costs no frames, and checks once
    // more after the last frame waited.
    bool waitFor(const std::function<bool()>& ready, int frames = 600) {
        for (int i = 0; i < frames; ++i) {
            if (ready()) return true;
            driver->wait(1);
        }
        return ready();
    }
    // A label that is not found gives "(not shown)" rather than an empty string, so a test that
    // expects "" still fails when the label itself is gone.
    std::string text(const std::string& name) {
        pw::SceneObject* label = ScreenTarget::find(world(), name);
        return label ? label->component<pw::UiLabel>()->text : "(not shown)";
    }
    std::string title() { return text("Canvas/UIPlaySgp/TxtTitle"); }
    // The saved level counts from zero: a saved 1 goes with the title "Level 2".
    std::int32_t saved() { return UserDataManager::Instance(world())->userDataSave.level; }
    bool playsAPose() { return LevelManager::Instance(world())->PlaysAPose(); }
    int play() {
        Autoplay autoplay(world(), *driver, out);
        return autoplay.run(1);
    }
    // Presses Backspace once for each character the longest code can have, whatever the field
    // holds. The field is tapped first so that the keys go to it.
    void clearField() {
        for (int i = 0; i < static_cast<int>(PoseCode::MOST_CHARACTERS); ++i) driver->key(pw::Key::Backspace);
    }

    // Declared before the driver, so it is destroyed after it: the driver holds this session's
    // world and a callback that steps the session.
    std::unique_ptr<GameSession> session;
    std::unique_ptr<PointerDriver> driver;
    std::ostringstream out;
};

TEST_F(PoseScreens, ABadCodeLeavesTheReadersLineOnScreenAndChangesNothing) {
    // Finishing one level first puts the saved progress at 1, so a bad code that reset it to 0
    // would be noticed too.
    ASSERT_EQ(play(), 0) << out.str();
    ASSERT_EQ(saved(), 1);
    const std::string good = GOOD_CODE;
    std::string flipped = good;
    // Picks a letter that is sure to differ from the one there: here 'Y' becomes 'A', and an 'A'
    // would have become 'B'. The length stays the same, so only the content is wrong.
    flipped[10] = flipped[10] == 'A' ? 'B' : 'A';
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"cut short", good.substr(0, 20)},
        {"a changed character (its checksum)", flipped},
        {"an unknown version", "C" + good.substr(1)},
        {"a character no code has", good.substr(0, 12) + "*" + good.substr(13)},
    };
    ASSERT_TRUE(tap("BtnPlayACode"));
    for (const auto& [what, code] : cases) {
        // The screen stays open between cases with the last code still in its field, so each round
        // empties it before typing.
        ASSERT_TRUE(tap("CodeField"));
        clearField();
        driver->type(code);
        ASSERT_TRUE(tap("BtnPlayCode")) << what;
        driver->wait(3);
        // The expected line is taken from the reader itself, so the test holds the screen to
        // whatever the reader says, not to a wording of its own. The assertion comes before
        // error() is used, since only a failed result has one.
        const pw::Result<GameAssets::Scripts::GameModel::SharedPose> read = PoseCode::Read(code);
        ASSERT_FALSE(read) << what;
        EXPECT_EQ(text("PlayCodeMessage"), read.error()) << what;
        EXPECT_NE(ScreenTarget::find(world(), "PlayCodePanel"), nullptr) << what << ": the screen stays";
        EXPECT_FALSE(playsAPose()) << what;
        EXPECT_EQ(saved(), 1) << what;
    }
    // One more character after the last refused code, without pressing play again: the edit alone
    // has to clear the message.
    driver->type("x");
    EXPECT_EQ(text("PlayCodeMessage"), "") << "the line goes once the code is changed";
    ASSERT_TRUE(tap("BtnPlayCodeBack"));
    EXPECT_EQ(ScreenTarget::find(world(), "PlayCodePanel"), nullptr);
    EXPECT_EQ(title(), "Level 2");
}

TEST_F(PoseScreens, APastedCodePlaysAsALevelAndItsCompletionCopiesTheCode) {
    // The line break copied along with the code must not count as part of it: the pose still
    // plays, and the code kept for it is compared with GOOD_CODE without the break.
    world().system<pw::ClipboardAccess>().copy(std::string(GOOD_CODE) + "\n");
    ASSERT_TRUE(tap("BtnPlayACode"));
    // Text already in the field must not spoil the paste: what plays afterwards is the pasted code
    // alone.
    driver->type("typed first");
    ASSERT_TRUE(tap("BtnPasteCode"));
    driver->wait(2);
    // Enter starts the pose here; the other tests press BtnPlayCode.
    driver->key(pw::Key::Enter);
    ASSERT_TRUE(waitFor([this] { return playsAPose() && title() == "Lean out"; })) << title();
    driver->wait(2);
    EXPECT_EQ(text("TxtLevelName"), "A shared pose");
    EXPECT_EQ(LevelChoice::PoseCode(world()), GOOD_CODE);
    EXPECT_EQ(saved(), 0);

    // The completion screen as the win shows it.
    GameAssets::Scripts::GameManager::UIManager::Instance(world())->HideAllAndShowUI(
        GameAssets::Scripts::General::UIType::UIGameComplete);
    driver->wait(2);
    ASSERT_NE(ScreenTarget::find(world(), "BtnCopyCode"), nullptr);
    EXPECT_EQ(ScreenTarget::find(world(), "BtnCopyLink"), nullptr) << "no link outside a page";
    // Replaces the code that was put on the clipboard for pasting, so the final comparison passes
    // only if the button really copied.
    world().system<pw::ClipboardAccess>().copy("something else");
    ASSERT_TRUE(tap("BtnCopyCode"));
    driver->wait(2);
    std::string copied;
    // The result arrives through a callback, hence the frame waited before the check. A failed
    // read stores its error text, which then shows up in the failed comparison.
    world().system<pw::ClipboardAccess>().read([&copied](pw::Result<std::string> r) { copied = r ? r.value() : r.error(); });
    driver->wait(1);
    EXPECT_EQ(copied, GOOD_CODE);
}

TEST_F(PoseScreens, InAPageTheCompletionAlsoCopiesALinkThatOpensThePose) {
    // The address is set before the completion screen is shown; with no address set, as in the
    // test before, that screen has no link button.
    world().system<pw::PageAddress>().set("https://example.test/posewise/index.html");
    world().system<pw::ClipboardAccess>().copy(GOOD_CODE);
    ASSERT_TRUE(tap("BtnPlayACode"));
    ASSERT_TRUE(tap("BtnPasteCode"));
    driver->wait(2);
    ASSERT_TRUE(tap("BtnPlayCode"));
    ASSERT_TRUE(waitFor([this] { return playsAPose(); }));
    GameAssets::Scripts::GameManager::UIManager::Instance(world())->HideAllAndShowUI(
        GameAssets::Scripts::General::UIType::UIGameComplete);
    driver->wait(2);
    ASSERT_TRUE(tap("BtnCopyLink"));
    driver->wait(2);
    std::string copied;
    world().system<pw::ClipboardAccess>().read([&copied](pw::Result<std::string> r) { copied = r ? r.value() : r.error(); });
    driver->wait(1);
    // The link is the page's address with the code after "#pose=". The clipboard held the bare
    // code until now, so a button that did nothing would fail here.
    EXPECT_EQ(copied, std::string("https://example.test/posewise/index.html#pose=") + GOOD_CODE);
}

TEST_F(PoseScreens, ThePoseOfTheDayKeepsItsBestStarsUnderItsDateNotTheLevels) {
    // The same date text serves as the key of the day's stars, so it is compared with the date of
    // the running pose and then used to look up the best.
    const std::string today = DailyPose::DateText(DailyPoseMaker::Today());
    ASSERT_TRUE(tap("BtnPoseOfTheDay"));
    ASSERT_TRUE(waitFor([this] { return playsAPose(); }));
    driver->wait(2);
    EXPECT_EQ(LevelChoice::DailyDate(world()), today);
    EXPECT_EQ(text("TxtLevelName"), "Pose of the day");
    // rfind with position 0 only tries the start of the string, so it returns 0 exactly when the
    // title begins with "Level ".
    EXPECT_NE(title().rfind("Level ", 0), 0u) << "the title is the pose's name: " << title();
    ASSERT_EQ(play(), 0) << out.str();
    EXPECT_EQ(saved(), 0) << "the progress is not the pose's";
    // The two results are kept apart: the day's best must have at least one star while level 0,
    // the saved level, still has none.
    EXPECT_GE(LevelStars::BestOfDay(world().prefs(), today), 1);
    EXPECT_EQ(LevelStars::Best(world().prefs(), 0), 0) << "no level's stars were earned";
    // Back on the title: the button shows the day's best.
    ASSERT_TRUE(waitFor([this] { return title() == "Level 1"; }));
    driver->wait(2);
    int lit = 0;
    for (int i = 1; i <= 3; ++i) {
        pw::SceneObject* star = ScreenTarget::find(world(), "Canvas/UIPlaySgp/BtnPoseOfTheDay/DailyStars/Star" + std::to_string(i));
        ASSERT_NE(star, nullptr);
        // A lit star is told from an unlit one by its red channel alone, so a change to the star
        // colours has to keep that difference. With a best of 2, two of the three images must pass
        // 0.9.
        if (star->component<pw::UiImage>()->color.r > 0.9f) ++lit;
    }
    EXPECT_EQ(lit, LevelStars::BestOfDay(world().prefs(), today));
}

} // namespace
} // namespace pw::app
