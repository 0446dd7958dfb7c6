/*
 * Checks the event lists that belong to a world. A handler pairs an object with one of its member
 * functions; it is subscribed through GameEvent::Of(world) and runs when a static Do function
 * raises the event for that same world. Hit and Limb append to the fixture's calls vector, so a
 * test sees both which handlers ran and in what order. Subscribing and raising need no GameEvent
 * component; only the key test adds one.
 */
#include "engine/core/World.h"
#include "game/core/GameEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using GameAssets::Scripts::GameEvent::GameEvent;

struct Listener {
    std::vector<std::string>* calls;
    std::string name;
    void Hit() { calls->push_back(name); }
    void Limb(bool head) { calls->push_back(name + (head ? ":head" : ":limb")); }
    // Third in the aggregate after calls and name. It may stay null unless SubscribeAnother is
    // bound, which dereferences it.
    pw::World* world = nullptr;
    void SubscribeAnother() { GameEvent::Of(*world).OnCheckWin.subscribe(GameEvent::CheckWin::bind<&Listener::Hit>(*this)); }
};

class GameEventTest : public ::testing::Test {
protected:
    pw::World world;
    std::vector<std::string> calls;
};

TEST_F(GameEventTest, RaisingWithoutSubscribersDoesNothing) {
    // A list that never had a subscriber gives a null here, and the raise has to cope with that.
    EXPECT_EQ(GameEvent::Of(world).OnCheckWin.handlers(), nullptr);
    GameEvent::DoCheckWin(world);
}

TEST_F(GameEventTest, SameHandlerTwiceIsCalledTwiceAndOneUnsubscribeRemovesOne) {
    Listener a{&calls, "a"};
    const auto handler = GameEvent::CheckWin::bind<&Listener::Hit>(a);
    GameEvent::Of(world).OnCheckWin.subscribe(handler);
    GameEvent::Of(world).OnCheckWin.subscribe(handler);
    GameEvent::DoCheckWin(world);
    EXPECT_EQ(calls.size(), 2u);
    // Bound afresh on purpose: handlers are equal by what they point to, so a subscriber need not
    // keep the handler it subscribed with.
    GameEvent::Of(world).OnCheckWin.unsubscribe(GameEvent::CheckWin::bind<&Listener::Hit>(a));
    calls.clear();
    GameEvent::DoCheckWin(world);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(GameEventTest, HandlersCompareByObjectAndOperation) {
    Listener a{&calls, "a"}, b{&calls, "b"};
    // Two listeners share an operation and one listener is tried with two operations, so comparing
    // only the object or only the operation could take out a's entry.
    GameEvent::Of(world).OnCheckWin.subscribe(GameEvent::CheckWin::bind<&Listener::Hit>(a));
    GameEvent::Of(world).OnCheckWin.subscribe(GameEvent::CheckWin::bind<&Listener::Hit>(b));
    GameEvent::Of(world).OnCheckWin.unsubscribe(GameEvent::CheckWin::bind<&Listener::SubscribeAnother>(a));  // other operation
    GameEvent::Of(world).OnCheckWin.unsubscribe(GameEvent::CheckWin::bind<&Listener::Hit>(b));
    GameEvent::DoCheckWin(world);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST_F(GameEventTest, ASubscriptionDuringARaiseCountsFromTheNextRaise) {
    Listener a{&calls, "a", &world};
    GameEvent::Of(world).OnCheckWin.subscribe(GameEvent::CheckWin::bind<&Listener::SubscribeAnother>(a));
    GameEvent::DoCheckWin(world);
    EXPECT_TRUE(calls.empty());
    // This raise calls SubscribeAnother and the Hit that the first raise added. It also subscribes
    // Hit a second time, which does not show up yet, hence the single "a".
    GameEvent::DoCheckWin(world);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST_F(GameEventTest, UpdateLimbPositionPassesTheFlagOn) {
    Listener a{&calls, "a"};
    GameEvent::Of(world).OnUpdateLimbDrag.subscribe(GameEvent::UpdateLimbDrag::bind<&Listener::Limb>(a));
    GameEvent::DoUpdateLimbPosition(world, true);
    GameEvent::DoUpdateLimbPosition(world, false);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:head", "a:limb"}));
}

TEST_F(GameEventTest, KeysRaiseTestEventsOnlyInTheFrameTheyWentDownWinFirst) {
    world.createObject("Bus").addComponent<GameEvent>();
    Listener win{&calls, "win"}, lose{&calls, "lose"};
    GameEvent::Of(world).OnTestWin.subscribe(GameEvent::TestWin::bind<&Listener::Hit>(win));
    GameEvent::Of(world).OnTestLose.subscribe(GameEvent::TestLose::bind<&Listener::Hit>(lose));
    world.step(0.0f);
    // L goes down before W, yet win is expected first: the order is the component's, not that of
    // the presses.
    world.input().keyDown(pw::Key::L);
    world.input().keyDown(pw::Key::W);
    world.step(1.0f / 120);
    EXPECT_EQ(calls, (std::vector<std::string>{"win", "lose"}));
    calls.clear();
    world.step(1.0f / 120);  // still held
    EXPECT_TRUE(calls.empty());
}

// The lists are the world's: a raise in one world reaches only the subscribers of that world, and
// each world keeps its own subscription order.
TEST_F(GameEventTest, TwoWorldsKeepTheirOwnSubscribers) {
    pw::World other;
    Listener a{&calls, "a"}, b{&calls, "b"}, c{&calls, "c"};
    GameEvent::Of(world).OnCheckWin.subscribe(GameEvent::CheckWin::bind<&Listener::Hit>(a));
    // c before b, so the expected order can come only from the subscriptions and not from the
    // names.
    GameEvent::Of(other).OnCheckWin.subscribe(GameEvent::CheckWin::bind<&Listener::Hit>(c));
    GameEvent::Of(other).OnCheckWin.subscribe(GameEvent::CheckWin::bind<&Listener::Hit>(b));
    GameEvent::DoCheckWin(world);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    calls.clear();
    GameEvent::DoCheckWin(other);
    EXPECT_EQ(calls, (std::vector<std::string>{"c", "b"}));
    EXPECT_EQ(GameEvent::Of(world).OnCheckWin.size(), 1u);
    EXPECT_EQ(GameEvent::Of(world).OnTalking.size(), 0u);
}

} // namespace
