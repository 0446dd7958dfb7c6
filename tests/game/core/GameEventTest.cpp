/*
 * Tests the static events of GameEvent: subscribing, unsubscribing, raising, and the keys that
 * raise the two test events. Handlers are bound to a Listener, which writes its name into the
 * fixture's list when called. The events outlive a test while the listeners do not, so the fixture
 * clears all four events used here after each test.
 */
#include "engine/core/World.h"
#include "game/core/GameEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using GameAssets::Scripts::GameEvent::GameEvent;

// The list is held by pointer so that several listeners can share it and the order between them
// shows.
struct Listener {
    std::vector<std::string>* calls;
    std::string name;
    void Hit() { calls->push_back(name); }
    void Limb(bool head) { calls->push_back(name + (head ? ":head" : ":limb")); }
    void SubscribeAnother() { GameEvent::OnCheckWin.subscribe(GameEvent::CheckWin::bind<&Listener::Hit>(*this)); }
};

class GameEventTest : public ::testing::Test {
protected:
    void TearDown() override {
        GameEvent::OnCheckWin.clear();
        GameEvent::OnUpdateLimbDrag.clear();
        GameEvent::OnTestWin.clear();
        GameEvent::OnTestLose.clear();
    }
    std::vector<std::string> calls;
};

TEST_F(GameEventTest, RaisingWithoutSubscribersDoesNothing) {
    // An event with no subscribers has a null handler list, and the raise below has to cope with
    // that.
    EXPECT_EQ(GameEvent::OnCheckWin.handlers(), nullptr);
    GameEvent::DoCheckWin();
}

TEST_F(GameEventTest, SameHandlerTwiceIsCalledTwiceAndOneUnsubscribeRemovesOne) {
    Listener a{&calls, "a"};
    const auto handler = GameEvent::CheckWin::bind<&Listener::Hit>(a);
    GameEvent::OnCheckWin.subscribe(handler);
    GameEvent::OnCheckWin.subscribe(handler);
    GameEvent::DoCheckWin();
    EXPECT_EQ(calls.size(), 2u);
    // A freshly bound handler that compares equal is enough for removal; of the two stored entries
    // only one goes.
    GameEvent::OnCheckWin.unsubscribe(GameEvent::CheckWin::bind<&Listener::Hit>(a));
    calls.clear();
    GameEvent::DoCheckWin();
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(GameEventTest, HandlersCompareByObjectAndOperation) {
    Listener a{&calls, "a"}, b{&calls, "b"};
    GameEvent::OnCheckWin.subscribe(GameEvent::CheckWin::bind<&Listener::Hit>(a));
    GameEvent::OnCheckWin.subscribe(GameEvent::CheckWin::bind<&Listener::Hit>(b));
    GameEvent::OnCheckWin.unsubscribe(GameEvent::CheckWin::bind<&Listener::SubscribeAnother>(a));  // other operation
    GameEvent::OnCheckWin.unsubscribe(GameEvent::CheckWin::bind<&Listener::Hit>(b));
    GameEvent::DoCheckWin();
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST_F(GameEventTest, ASubscriptionDuringARaiseCountsFromTheNextRaise) {
    Listener a{&calls, "a"};
    GameEvent::OnCheckWin.subscribe(GameEvent::CheckWin::bind<&Listener::SubscribeAnother>(a));
    GameEvent::DoCheckWin();
    EXPECT_TRUE(calls.empty());
    // The first raise ran SubscribeAnother alone and left Hit subscribed. This one runs both: Hit
    // records "a" once, and the Hit added meanwhile waits for a third raise.
    GameEvent::DoCheckWin();
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST_F(GameEventTest, UpdateLimbPositionPassesTheFlagOn) {
    Listener a{&calls, "a"};
    GameEvent::OnUpdateLimbDrag.subscribe(GameEvent::UpdateLimbDrag::bind<&Listener::Limb>(a));
    GameEvent::DoUpdateLimbPosition(true);
    GameEvent::DoUpdateLimbPosition(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:head", "a:limb"}));
}

TEST_F(GameEventTest, KeysRaiseTestEventsOnlyInTheFrameTheyWentDownWinFirst) {
    pw::World world;
    world.createObject("Bus").addComponent<GameEvent>();
    Listener win{&calls, "win"}, lose{&calls, "lose"};
    GameEvent::OnTestWin.subscribe(GameEvent::TestWin::bind<&Listener::Hit>(win));
    GameEvent::OnTestLose.subscribe(GameEvent::TestLose::bind<&Listener::Hit>(lose));
    world.step(0.0f);
    // L goes down before W, yet "win" is expected first: the order of the events does not follow
    // the order of the presses.
    world.input().keyDown(pw::Key::L);
    world.input().keyDown(pw::Key::W);
    world.step(1.0f / 120);
    EXPECT_EQ(calls, (std::vector<std::string>{"win", "lose"}));
    calls.clear();
    world.step(1.0f / 120);  // still held
    EXPECT_TRUE(calls.empty());
}

} // namespace
