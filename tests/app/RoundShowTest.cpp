// What the round shows around the posing in the shipped game, through the real start-up and input
// path: the bystander's request in a bubble for the whole round, tucked and brought back by taps,
// the bystanders whole in view on narrow and wide screens, and their cheer at the win.

#include "tests/app/LevelSession.h"

#include "app/autoplay/Autoplay.h"
#include "engine/animation/AnimationController.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "game/core/GameEvent.h"
#include "game/ui/RequestBubble.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace pw::app {
namespace {

using GameAssets::Scripts::GameUI::RequestBubble;
using testing::LevelSession;

class RoundShow : public ::testing::Test {
protected:
    void SetUp() override { pw::Log::setEcho(false); }
    void TearDown() override { pw::Log::setEcho(true); }
};

RequestBubble* bubbleOf(pw::World& world) {
    pw::SceneObject* canvas = ScreenTarget::find(world, "RequestCanvas");
    return canvas ? canvas->component<RequestBubble>() : nullptr;
}

bool shown(pw::World& world, const char* name) { return ScreenTarget::find(world, name) != nullptr; }

/// Where a part of the asking bystander is.
pw::Vec3 part(pw::World& world, const char* name) {
    return ScreenTarget::find(world, "Npc1")->transform().findDescendant(name)->position();
}

TEST_F(RoundShow, TheRequestStaysInViewAndTapsTuckItAndBringItBack) {
    LevelSession level(0);
    ASSERT_TRUE(level.started());
    EXPECT_FALSE(shown(level.world(), "Bubble")) << "not on the title";
    ASSERT_TRUE(level.startRound());
    level.driver().wait(240);  // well into the round
    ASSERT_TRUE(shown(level.world(), "Bubble"));
    EXPECT_EQ(ScreenTarget::find(level.world(), "Request")->component<pw::UiLabel>()->text, "Hands up, high!");
    // Inside the screen, above the asking bystander's head.
    const pw::SceneObject* bubble = ScreenTarget::find(level.world(), "Bubble");
    const auto at = ScreenTarget::pointOf(level.world(), *bubble);
    const auto head = ScreenTarget::worldPoint(level.world(), part(level.world(), "NpcHead"));
    ASSERT_TRUE(at && head);
    EXPECT_GT(at->x, 0.0f);
    EXPECT_LT(at->x, level.world().screenSize().x);
    EXPECT_GT(at->y, head->y) << "over the head";
    EXPECT_LT(at->y, level.world().screenSize().y);

    // A tap on the bystander tucks it; a tap on the "..." brings it back, and so does the bystander.
    const auto body = ScreenTarget::worldPoint(level.world(), part(level.world(), "NpcBody"));
    ASSERT_TRUE(body);
    ASSERT_TRUE(level.driver().tap(*body));
    EXPECT_TRUE(bubbleOf(level.world())->Tucked());
    EXPECT_TRUE(shown(level.world(), "Tucked"));
    const auto dots = ScreenTarget::pointOf(level.world(), *ScreenTarget::find(level.world(), "Bubble"));
    ASSERT_TRUE(dots && level.driver().tap(*dots));
    EXPECT_FALSE(bubbleOf(level.world())->Tucked());
    EXPECT_TRUE(shown(level.world(), "Request"));
    ASSERT_TRUE(level.driver().tap(*body));
    ASSERT_TRUE(level.driver().tap(*body));
    EXPECT_FALSE(bubbleOf(level.world())->Tucked());
}

// The whole of every bystander (feet to head, arm to arm) within the round's view.
TEST_F(RoundShow, TheBystandersStandWholeInViewOnNarrowAndWideScreens) {
    for (const pw::Vec2 size : {pw::Vec2{412, 915}, pw::Vec2{540, 960}, pw::Vec2{1280, 720}}) {
        for (int saved : {0, 2, 6, 12, 14}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y)) +
                         " level " + std::to_string(saved + 1));
            LevelSession level(saved);
            ASSERT_TRUE(level.started());
            level.world().setScreenSize(size);
            ASSERT_TRUE(level.startRound());
            const pw::Camera* camera = pw::Camera::main(level.world());
            for (const char* npc : {"Npc1", "Npc2"}) {
                const pw::SceneObject* who = ScreenTarget::find(level.world(), npc);
                if (!who) continue;
                for (const char* part : {"NpcArmL", "NpcArmR", "NpcHead", "NpcBody"}) {
                    const pw::Transform& t = who->transform().findDescendant(part)->object().transform();
                    for (const pw::Vec3 corner : {pw::Vec3{-0.5f, -1.0f, 0}, pw::Vec3{0.5f, 1.0f, 0}}) {
                        const pw::Vec3 v = camera->worldToViewport(t.transformPoint(corner));
                        EXPECT_GT(v.x, 0.0f) << npc << " " << part;
                        EXPECT_LT(v.x, 1.0f) << npc << " " << part;
                        EXPECT_GT(v.y, 0.0f) << npc << " " << part;
                        EXPECT_LT(v.y, 1.0f) << npc << " " << part;
                    }
                }
            }
        }
    }
}

/// Reads the bystanders' states when the win is raised, after their own handlers.
struct CheerWatch {
    pw::World* world = nullptr;
    std::vector<int> states;
    void OnWinner() {
        for (const char* npc : {"Npc1", "Npc2"})
            states.push_back(ScreenTarget::find(*world, npc)->component<pw::AnimationController>()->integer("State"));
    }
};

TEST_F(RoundShow, TheBystandersCheerWhenTheRoundIsWonAndTheRequestGoes) {
    using GameAssets::Scripts::GameEvent::GameEvent;
    LevelSession level(2);  // two bystanders
    ASSERT_TRUE(level.started());
    CheerWatch watch{&level.world(), {}};
    GameEvent::Of(level.world()).OnWinner.subscribe(GameEvent::Winner::bind<&CheerWatch::OnWinner>(watch));
    std::ostringstream out;
    Autoplay autoplay(level.world(), level.driver(), out);
    std::vector<int> afterwards;
    bool requestAtTheWin = true;
    autoplay.onMoment([&](int, const std::string& moment) {
        if (moment != "win") return;
        afterwards.push_back(ScreenTarget::find(level.world(), "Npc1")->component<pw::AnimationController>()->integer("State"));
        requestAtTheWin = shown(level.world(), "Bubble");
    });
    const int code = autoplay.run(1);
    GameEvent::Of(level.world()).OnWinner.unsubscribe(GameEvent::Winner::bind<&CheerWatch::OnWinner>(watch));
    ASSERT_EQ(code, 0) << out.str();
    EXPECT_EQ(watch.states, (std::vector<int>{3, 3})) << "both cheer at the win";
    ASSERT_EQ(afterwards.size(), 1u);
    EXPECT_EQ(afterwards[0], 0) << "the cheer has played and it stands again, ready to cheer at the tap";
    EXPECT_FALSE(requestAtTheWin) << "the request goes with the win";
}

} // namespace
} // namespace pw::app
