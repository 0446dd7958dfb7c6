// "Undo" on the real round: each press puts back the pose before the last drag, exactly, three
// drags back; a tap that moves nothing is no step; once the finish is pressed the button is gone and
// undo changes nothing.

#include "tests/app/LevelSession.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiLabel.h"
#include "game/gameplay/DragControl.h"
#include "game/core/GameEvent.h"
#include "game/gameplay/PoseUndo.h"
#include "game/ui/UIGameStart.h"
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace pw::app {
namespace {

using GameAssets::Scripts::GamePlay::InverseKinematic;
using GameAssets::Scripts::GamePlay::PoseUndo;
using GameAssets::Scripts::GamePlay::TransformSaver;
using GameAssets::Scripts::GamePlay::Player::Player;
using testing::LevelSession;

// Compares with no tolerance, since undo has to restore the recorded values and not merely come
// near them. Order counts as well: record i must name the same transform in both lists. The size
// check keeps b[i] within range.
bool samePose(const std::vector<TransformSaver::TransformInfo>& a, const std::vector<TransformSaver::TransformInfo>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].name != b[i].name || a[i].pos != b[i].pos || a[i].rot != b[i].rot || a[i].scale != b[i].scale) return false;
    }
    return true;
}

// Plays a real round through pointer input, so undo steps come from drags as a player makes them.
class PoseUndoRound : public ::testing::Test {
protected:
    void SetUp() override {
        pw::Log::setEcho(false);
        ASSERT_TRUE(level.started());
        ASSERT_TRUE(level.startRound());
        ASSERT_TRUE(level.driver().wait(2));  // the guides show from the round's second frame
        player = Player::Instance(level.world());
        ASSERT_NE(player, nullptr);
    }
    // The echo switch is shared by the whole program, so it is turned back on here; GoogleTest
    // calls TearDown even when an assertion in SetUp has failed.
    void TearDown() override { pw::Log::setEcho(true); }

    // A reference has to be returned even for an unknown name, so the failure is recorded and the
    // first solver is handed back; the list must not be empty.
    InverseKinematic& solver(const std::string& name) {
        for (const auto& ref : player->inverseKinematics) {
            if (ref->object().name() == name) return *ref;
        }
        ADD_FAILURE() << "no solver " << name;
        return *player->inverseKinematics.front();
    }
    // Starts from where the handle is now on screen, so drags can follow one another. A failed
    // assertion only leaves this helper, not the test that called it.
    void drag(const std::string& name, pw::Vec2 by) {
        const auto at = ScreenTarget::worldPoint(level.world(), solver(name).Handle()->transform().position());
        ASSERT_TRUE(at);
        ASSERT_TRUE(level.driver().press(*at));
        ASSERT_TRUE(level.driver().moveTo({at->x + by.x, at->y + by.y}, 12));
        ASSERT_TRUE(level.driver().release());
        ASSERT_TRUE(level.driver().wait(2));
    }
    bool tap(const char* name) {
        const pw::SceneObject* button = ScreenTarget::find(level.world(), name);
        const auto at = button ? ScreenTarget::pointOf(level.world(), *button) : std::nullopt;
        return at && level.driver().tap(*at) && level.driver().wait(2);
    }

    LevelSession level{3};  // Wave: three ends to move
    Player* player = nullptr;
};

TEST_F(PoseUndoRound, EachUndoRestoresThePoseBeforeTheLastDragExactly) {
    std::vector<std::vector<TransformSaver::TransformInfo>> before;
    const std::vector<std::pair<std::string, pw::Vec2>> drags{
        {"LeftHand", {60, 90}}, {"RightHand", {-70, 40}}, {"Head", {30, -20}}, {"LeftFoot", {50, 30}}};
    for (const auto& [name, by] : drags) {
        // Recorded ahead of the drag, so before[i] is the pose that undoing drag i must bring
        // back.
        before.push_back(player->PoseRecords());
        drag(name, by);
        // A drag that moved nothing would let the undo checks below pass without proving anything.
        ASSERT_FALSE(samePose(before.back(), player->PoseRecords())) << name << " did not move the pose";
    }
    // A tap on a handle moves nothing: it leaves no step behind.
    const auto at = ScreenTarget::worldPoint(level.world(), solver("RightFoot").Handle()->transform().position());
    ASSERT_TRUE(at && level.driver().tap(*at) && level.driver().wait(2));
    // Four drags and one tap must leave four steps.
    ASSERT_EQ(PoseUndo::Of(level.world())->Steps(), drags.size());

    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE("undo " + std::to_string(step + 1));
        ASSERT_TRUE(tap("TapToUndo"));
        // Walks back from the newest record: the three undos compare with before[3], before[2] and
        // before[1], so the first drag, of LeftHand, stays in place.
        EXPECT_TRUE(samePose(player->PoseRecords(), before[before.size() - 1 - static_cast<std::size_t>(step)]));
    }
    ASSERT_TRUE(level.driver().wait(20));  // the bar's animation
    const pw::UiLabel* percent = ScreenTarget::find(level.world(), "TxtComplete")->component<pw::UiLabel>();
    const auto* round = GameAssets::Scripts::GameManager::UIManager::Instance(level.world())
                            ->GetUI<GameAssets::Scripts::GameUI::UIGameStart::UIGameStart>();
    // Works out the text from the round's own figures, so the label must follow the undone pose.
    // If percentComplete were 40 and Measure() 80, the share would be 60 / 80 and the text
    // "75.0%"; min holds it at "100.0%".
    char expected[32];
    std::snprintf(expected, sizeof expected, "%.1f%%",
                  static_cast<double>(std::min(1.0f, (100.0f - round->percentComplete) / player->Measure()) * 100.0f));
    EXPECT_EQ(percent->text, expected);
}

TEST_F(PoseUndoRound, NothingIsUndoneOnceTheWinHasBegun) {
    drag("LeftHand", {60, 90});
    // With one step waiting, the refusal below cannot come from an empty history.
    ASSERT_EQ(PoseUndo::Of(level.world())->Steps(), 1u);
    GameAssets::Scripts::GameEvent::GameEvent::DoWinner(level.world());
    ASSERT_TRUE(level.driver().wait(2));
    // Recorded after the win has begun, so that anything the win itself does to the pose is not
    // put down to undo.
    const auto won = player->PoseRecords();
    EXPECT_FALSE(PoseUndo::Of(level.world())->Undo());
    EXPECT_TRUE(samePose(player->PoseRecords(), won));
}

TEST_F(PoseUndoRound, TheFinishTakesTheUndoButtonWithTheReplayButton) {
    // Shows that the button was there during the round, which gives its absence after the finish a
    // meaning.
    EXPECT_NE(ScreenTarget::find(level.world(), "TapToUndo"), nullptr);
    // Placed exactly on the guides, the three ends fill the bar.
    for (const char* end : {"LeftHand", "RightHand", "LeftFoot"}) {
        const pw::SceneObject* guide = ScreenTarget::find(level.world(), (std::string("Guide") + end).c_str());
        ASSERT_NE(guide, nullptr) << end;
        // Read again for each end, after the earlier drags have been made.
        const auto from = ScreenTarget::worldPoint(level.world(), solver(end).Handle()->transform().position());
        const auto to = ScreenTarget::worldPoint(level.world(), guide->transform().position());
        // The chain stops at the first failure, so neither point is used unless both were found.
        // The handle is held on the guide for three frames before release.
        ASSERT_TRUE(from && to && level.driver().press(*from) && level.driver().moveTo(*to, 20) && level.driver().wait(3) &&
                    level.driver().release() && level.driver().wait(20));
    }
    // Fails if the finish button is not on screen, so it also checks that the three placed ends
    // were enough to bring it up.
    ASSERT_TRUE(tap("TapToFinish"));
    EXPECT_EQ(ScreenTarget::find(level.world(), "TapToUndo"), nullptr);
    EXPECT_EQ(ScreenTarget::find(level.world(), "TapToReplay"), nullptr);
}

} // namespace
} // namespace pw::app
