// The round's aids on the shipped game: the bar shows the pose's real measure from the round's first
// frame, "N of M in place" counts the green rings of the ends the level moves, a guide marks each
// target end still to reach; the "left-handed" switch mirrors the round's buttons and is kept in the
// preferences (not in the save record) across a scene load.

#include "tests/app/LevelSession.h"

#include "engine/core/Log.h"
#include "engine/core/PrefsStore.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "game/gameplay/DragControl.h"
#include "game/ui/LeftHandedSwitch.h"

#include <gtest/gtest.h>

#include <string>

namespace pw::app {
namespace {

using GameAssets::Scripts::GamePlay::Player::Player;
using testing::LevelSession;

// A missing object or one without a label gives "(none)", so a failed lookup shows up in the
// comparison as something other than an empty text.
std::string textOf(pw::World& world, const char* name) {
    const pw::SceneObject* o = ScreenTarget::find(world, name);
    const pw::UiLabel* label = o ? o->component<pw::UiLabel>() : nullptr;
    return label ? label->text : "(none)";
}

class RoundAids : public ::testing::Test {
protected:
    void SetUp() override { pw::Log::setEcho(false); }
    // Runs after a failed ASSERT too, so a test that stops early does not leave the log silent for
    // the tests that follow.
    void TearDown() override { pw::Log::setEcho(true); }
};

TEST_F(RoundAids, MeasureCounterAndGuidesFollowThePose) {
    LevelSession level(0);  // Hands up: both hands to move
    ASSERT_TRUE(level.started());
    ASSERT_TRUE(level.startRound());
    EXPECT_NE(textOf(level.world(), "TxtComplete"), "0%") << "the first frame shows the start's measure";
    // The exact start value: it changes with the first level's start pose, its target pose or the
    // way the measure is computed, and has to be updated with them.
    EXPECT_EQ(textOf(level.world(), "TxtComplete"), "13.8%");
    ASSERT_TRUE(level.driver().wait(2));
    // M is 2 because only the two hands move in this level; the ends it leaves alone are not
    // counted, just as they get no guide.
    EXPECT_EQ(textOf(level.world(), "TxtInPlace"), "0 of 2 in place");
    ASSERT_NE(ScreenTarget::find(level.world(), "GuideLeftHand"), nullptr);
    ASSERT_NE(ScreenTarget::find(level.world(), "GuideRightHand"), nullptr);
    EXPECT_EQ(ScreenTarget::find(level.world(), "GuideLeftFoot"), nullptr) << "no guide on an end the level leaves alone";

    const Player* player = Player::Instance(level.world());
    // Begins at the first entry only to have a valid pointer; the loop then picks the hand by
    // name, so the test does not depend on the order of the list.
    const auto* hand = player->inverseKinematics[0].get();
    for (const auto& ref : player->inverseKinematics) {
        if (ref->object().name() == "LeftHand") hand = ref.get();
    }
    const auto from = ScreenTarget::worldPoint(level.world(), hand->Handle()->transform().position());
    // The guide marks the target, so its place is where the handle has to go. It is read before
    // the drag, because the guide is gone once the hand has arrived.
    const auto to = ScreenTarget::worldPoint(level.world(), ScreenTarget::find(level.world(), "GuideLeftHand")->transform().position());
    ASSERT_TRUE(from && to);
    // The chain of && keeps the order and stops at the first step that fails: press, move, hold,
    // release, then a wait before the counter and the guides are read.
    ASSERT_TRUE(level.driver().press(*from) && level.driver().moveTo(*to, 20) && level.driver().wait(3) &&
                level.driver().release() && level.driver().wait(20));
    EXPECT_EQ(textOf(level.world(), "TxtInPlace"), "1 of 2 in place");
    EXPECT_EQ(ScreenTarget::find(level.world(), "GuideLeftHand"), nullptr) << "the guide goes once the ring is green";
    // One hand in place must clear its own guide only; the right hand's guide also gives the
    // second drag its target.
    EXPECT_NE(ScreenTarget::find(level.world(), "GuideRightHand"), nullptr);

    // The other hand too, then Finish: the win retires the rings, and the count stays whole.
    const auto* other = hand;
    for (const auto& ref : player->inverseKinematics) {
        if (ref->object().name() == "RightHand") other = ref.get();
    }
    const auto from2 = ScreenTarget::worldPoint(level.world(), other->Handle()->transform().position());
    const auto to2 = ScreenTarget::worldPoint(level.world(), ScreenTarget::find(level.world(), "GuideRightHand")->transform().position());
    ASSERT_TRUE(from2 && to2);
    ASSERT_TRUE(level.driver().press(*from2) && level.driver().moveTo(*to2, 20) && level.driver().wait(3) &&
                level.driver().release() && level.driver().wait(20));
    EXPECT_EQ(textOf(level.world(), "TxtInPlace"), "2 of 2 in place");
    const pw::SceneObject* finish = ScreenTarget::find(level.world(), "TapToFinish");
    // A missing button becomes nullopt, so the ASSERT below reports it instead of a null pointer
    // being dereferenced here.
    const auto at = finish ? ScreenTarget::pointOf(level.world(), *finish) : std::nullopt;
    ASSERT_TRUE(at && level.driver().tap(*at) && level.driver().wait(120));
    // Confirms that the win is under way, so the count read next is the one shown after the rings
    // are retired and not the one from before the tap.
    ASSERT_TRUE(player->WinStarted());
    EXPECT_EQ(textOf(level.world(), "TxtInPlace"), "2 of 2 in place");
}

TEST_F(RoundAids, LeftHandedMirrorsTheRoundsButtonsAndIsKeptInThePreferences) {
    LevelSession level(0);
    ASSERT_TRUE(level.started());
    ASSERT_TRUE(level.driver().wait(10));
    // Looks the button up at the moment of the tap, since the buttons on screen change between
    // taps. It returns false if the object is missing, has no point on screen or the tap fails;
    // the wait gives the screen time to react before the next step.
    const auto tap = [&level](const char* name) {
        const pw::SceneObject* o = ScreenTarget::find(level.world(), name);
        const auto at = o ? ScreenTarget::pointOf(level.world(), *o) : std::nullopt;
        return at && level.driver().tap(*at) && level.driver().wait(72);
    };
    // Kept from before the switch is tapped, so the comparison below shows that the setting went
    // to its own key and left the save record untouched.
    const std::string saveBefore = level.world().prefs().get("UserSaveData");
    ASSERT_TRUE(tap("BtnSettings"));
    ASSERT_TRUE(tap("BtnLeftHanded"));
    EXPECT_EQ(level.world().prefs().get(GameAssets::Scripts::GameUI::LeftHandedSwitch::KEY), "1");
    EXPECT_EQ(level.world().prefs().get("UserSaveData"), saveBefore) << "the save record stays as it was";
    ASSERT_TRUE(tap("BtnSettings"));
    ASSERT_TRUE(level.startRound());
    const auto buttonX = [&level](const char* name) {
        const pw::SceneObject* o = ScreenTarget::find(level.world(), name);
        const auto at = o ? ScreenTarget::pointOf(level.world(), *o) : std::nullopt;
        return at ? at->x : -1.0f;
    };
    // 270 is taken as the middle of the screen's width, so a smaller x lies in the left half.
    EXPECT_LT(buttonX("TapToReplay"), 270.0f) << "on the left half";
    EXPECT_LT(buttonX("TapToUndo"), 270.0f);
    // Being on the left is not enough, as a plain shift would manage that too; the order of the
    // two buttons shows that the row is really mirrored.
    EXPECT_LT(buttonX("TapToReplay"), buttonX("TapToUndo")) << "mirrored: Reset pose at the edge, Undo beside it";

    // Loading the scene builds its buttons anew, so the side can no longer come from the objects
    // that were switched and has to be read from the preferences. The new scene needs its round
    // started again before the button is looked up.
    ASSERT_TRUE(level.world().loadSceneNow("Game"));
    ASSERT_TRUE(level.startRound());
    EXPECT_LT(buttonX("TapToReplay"), 270.0f) << "still left-handed after the scene loads again";
}

} // namespace
} // namespace pw::app
