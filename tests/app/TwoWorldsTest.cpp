// Two games in one process, side by side: each world has its own player and its own event lists,
// so what happens in one never reaches the other.

#include "tests/app/LevelSession.h"

#include "engine/core/Log.h"
#include "game/core/GameEvent.h"
#include "game/gameplay/DragControl.h"

#include <gtest/gtest.h>

#include <memory>

namespace pw::app {
namespace {

using GameAssets::Scripts::GameEvent::GameEvent;
using GameAssets::Scripts::GamePlay::Player::Player;
using testing::LevelSession;

TEST(TwoWorldsTest, EachWorldKeepsItsOwnPlayerAndEvents) {
    pw::Log::setEcho(false);
    LevelSession first(0);
    auto second = std::make_unique<LevelSession>(0);
    ASSERT_TRUE(first.started() && second->started());
    ASSERT_TRUE(first.startRound());
    ASSERT_TRUE(second->startRound());

    Player* mine = Player::Instance(first.world());
    Player* theirs = Player::Instance(second->world());
    ASSERT_TRUE(mine && theirs);
    EXPECT_NE(mine, theirs);
    EXPECT_EQ(&mine->world(), &first.world());
    EXPECT_EQ(&theirs->world(), &second->world());

    // A drag in the first world is the first world's player's only.
    const auto& hand = *mine->inverseKinematics.front();
    const auto from = ScreenTarget::worldPoint(first.world(), hand.Handle()->transform().position());
    ASSERT_TRUE(from);
    PointerDriver& d = first.driver();
    ASSERT_TRUE(d.press(*from) && d.moveTo(*from + pw::Vec2(20.0f, 20.0f), 10) && d.release() && d.wait(2));
    EXPECT_TRUE(mine->haschance);
    EXPECT_FALSE(theirs->haschance);

    // Each world's lists hold its own subscribers; the second world going takes only its own.
    const std::size_t talking = GameEvent::Of(first.world()).OnTalking.size();
    const std::size_t checking = GameEvent::Of(first.world()).OnCheckWin.size();
    EXPECT_GT(talking, 0u);
    EXPECT_EQ(GameEvent::Of(second->world()).OnTalking.size(), talking);
    second.reset();
    EXPECT_EQ(GameEvent::Of(first.world()).OnTalking.size(), talking);
    EXPECT_EQ(GameEvent::Of(first.world()).OnCheckWin.size(), checking);
    EXPECT_EQ(Player::Instance(first.world()), mine);
    pw::Log::setEcho(true);
}

} // namespace
} // namespace pw::app
