// What guides and rewards the player in the shipped game, played through the real input path: the
// first level's hint until the first drag, the ring of every limb that is done, and the pause
// screen with resume, restart and quit.

#include "tests/app/LevelSession.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collidable.h"
#include "engine/ui/UiLabel.h"
#include "game/data/LevelManager.h"
#include "game/gameplay/DragControl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace pw::app {
namespace {

using GameAssets::Scripts::GamePlay::InverseKinematic;
using GameAssets::Scripts::GamePlay::Player::Player;
using testing::LevelSession;

// Plays levels by driving the pointer and the keys, then reads from the world what the player
// would be shown. The helpers find a chain by its object's name, work out from the player's
// markers where its end belongs, and turn world positions into screen points for the driver. A
// drag waits before and after its release, so hints, rings and pause state are read once the game
// has had time to react. The log's echo is off during each test and switched on again afterwards.
class PlayFeedback : public ::testing::Test {
protected:
    void SetUp() override {
        pw::Log::setEcho(false);
        pw::Log::clear();
    }
    void TearDown() override { pw::Log::setEcho(true); }
};

// The pointer still belongs to the player's list, so it must not be kept beyond the session. An
// unknown name gives null.
InverseKinematic* solverNamed(pw::World& world, const std::string& name) {
    for (const auto& ik : Player::Instance(world)->inverseKinematics) {
        if (ik && ik->object().name() == name) return ik.get();
    }
    return nullptr;
}

// Looks only at the icon's direct children. A missing icon and a missing ring both count as not
// shown.
bool ringShown(const InverseKinematic& ik) {
    const pw::Transform* icon = ik.Handle()->icon.get();
    for (std::size_t i = 0; icon && i < icon->childCount(); ++i) {
        if (icon->child(i).object().name() == "Ring") return icon->child(i).object().active();
    }
    return false;
}

/// Where the marker of that chain's end has to go.
pw::Vec3 targetOf(const InverseKinematic& ik) {
    const auto& markers = Player::Instance(ik.world())->colliders;
    // The list holds the chains' markers first and their targets after them in the same order:
    // with 10 markers, number 2 belongs to number 7.
    const std::size_t half = markers.size() / 2;
    for (std::size_t i = 0; i < half; ++i) {
        if (markers[i]->transform().parent() == &ik.transform()) return markers[i + half]->transform().position();
    }
    // With no matching marker the chain's own end is returned.
    return ik.transform().position();
}

// The pointer presses the handle, not the chain's end. Both screen points are worked out before
// the press, and the first step that fails ends the drag with false.
bool drag(LevelSession& level, const InverseKinematic& ik, pw::Vec3 to) {
    const auto from = ScreenTarget::worldPoint(level.world(), ik.Handle()->transform().position());
    const auto at = ScreenTarget::worldPoint(level.world(), to);
    PointerDriver& d = level.driver();
    return from && at && d.press(*from) && d.moveTo(*at, 20) && d.wait(4) && d.release() && d.wait(2);
}

TEST_F(PlayFeedback, TheFirstLevelsHintGoesWithTheFirstDrag) {
    LevelSession first(0);
    ASSERT_TRUE(first.started());
    ASSERT_TRUE(first.startRound());
    const pw::SceneObject* hint = ScreenTarget::find(first.world(), "HintText");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->component<pw::UiLabel>()->text, "Drag the circles onto the blue pose");
    InverseKinematic* hand = solverNamed(first.world(), "LeftHand");
    ASSERT_TRUE(hand);
    // A short drag that does not aim at the target: the hint goes with the dragging itself, not
    // with a limb being done.
    ASSERT_TRUE(drag(first, *hand, hand->transform().position() + pw::Vec3(0.1f, 0.1f, 0.0f)));
    EXPECT_EQ(ScreenTarget::find(first.world(), "HintText"), nullptr);

    LevelSession second(1);
    ASSERT_TRUE(second.started());
    ASSERT_TRUE(second.startRound());
    EXPECT_EQ(ScreenTarget::find(second.world(), "HintText"), nullptr);
}

TEST_F(PlayFeedback, ALimbShowsItsRingOnceItsEndIsOnTheTarget) {
    LevelSession level(0);  // "Hands up": only the hands are to move
    ASSERT_TRUE(level.started());
    ASSERT_TRUE(level.startRound());
    ASSERT_TRUE(level.driver().wait(1));
    InverseKinematic* left = solverNamed(level.world(), "LeftHand");
    InverseKinematic* right = solverNamed(level.world(), "RightHand");
    ASSERT_TRUE(left && right);
    // These ends already rest on their targets, so their rings show before any drag.
    for (const char* still : {"Head", "LeftFoot", "RightFoot"}) EXPECT_TRUE(ringShown(*solverNamed(level.world(), still))) << still;
    EXPECT_FALSE(ringShown(*left));
    EXPECT_FALSE(ringShown(*right));
    ASSERT_TRUE(drag(level, *left, targetOf(*left)));
    EXPECT_TRUE(ringShown(*left));
    EXPECT_FALSE(ringShown(*right));
    // Halfway is not done.
    const pw::Vec3 half = (right->transform().position() + targetOf(*right)) * 0.5f;
    ASSERT_TRUE(drag(level, *right, half));
    EXPECT_FALSE(ringShown(*right));
}

// Pulled out of reach, the icon leaves the pointer for the chain's end: it must sit right over that
// end on the screen and look smaller than the icon on the handle.
TEST_F(PlayFeedback, TheDetachedIconSitsSmallOverTheChainsEnd) {
    LevelSession level(0);
    ASSERT_TRUE(level.started());
    ASSERT_TRUE(level.startRound());
    pw::World& world = level.world();
    // Takes half the icon's world x scale as its radius and measures it in screen pixels. The
    // result is 0 when either point has no place on the screen.
    const auto radiusOnScreen = [&world](const pw::Transform& icon) {
        const pw::Vec3 p = icon.position();
        const auto centre = ScreenTarget::worldPoint(world, p);
        const auto edge = ScreenTarget::worldPoint(world, p + pw::Vec3(icon.worldScale().x * 0.5f, 0.0f, 0.0f));
        return centre && edge ? std::abs(edge->x - centre->x) : 0.0f;
    };
    for (const char* name : {"LeftFoot", "RightHand", "Head"}) {
        SCOPED_TRACE(name);
        InverseKinematic* ik = solverNamed(level.world(), name);
        ASSERT_TRUE(ik);
        const pw::Transform& icon = *ik->Handle()->icon;
        // Measured before the press, while the icon is still on its handle, as the size to compare
        // with later.
        const float attached = radiusOnScreen(icon);
        const auto from = ScreenTarget::worldPoint(world, ik->Handle()->transform().position());
        ASSERT_TRUE(from);
        PointerDriver& d = level.driver();
        // Pulls away from x = 0, so an end on the left goes further left and the limb is stretched
        // instead of folded across the body.
        const float away = ik->transform().position().x >= 0.0f ? 1.0f : -1.0f;
        ASSERT_TRUE(d.press(*from));
        ASSERT_TRUE(d.moveTo({from->x + away * 200.0f, from->y + 60.0f}, 20));
        ASSERT_TRUE(d.wait(2));
        // Having no parent is how a detached icon is recognised.
        EXPECT_EQ(icon.parent(), nullptr) << "the icon stays on the handle";
        const auto iconAt = ScreenTarget::worldPoint(world, icon.position());
        const auto endAt = ScreenTarget::worldPoint(world, ik->transform().position());
        ASSERT_TRUE(iconAt && endAt);
        EXPECT_NEAR(iconAt->x, endAt->x, 3.0f);
        EXPECT_NEAR(iconAt->y, endAt->y, 3.0f);
        // With a radius of 30 pixels on the handle, the detached icon has to stay under 24.
        EXPECT_LT(radiusOnScreen(icon), 0.8f * attached);
        ASSERT_TRUE(d.release());
        ASSERT_TRUE(d.wait(2));
    }
}

TEST_F(PlayFeedback, EscapePausesAndThePauseScreenResumesRestartsOrQuits) {
    LevelSession level(2);
    ASSERT_TRUE(level.started());
    ASSERT_TRUE(level.startRound());
    pw::World& world = level.world();
    PointerDriver& d = level.driver();
    // Gives false when the object is not found or has no point to tap, so the assertion around it
    // fails instead of a tap landing elsewhere.
    const auto tapNamed = [&](const char* name) {
        const pw::SceneObject* o = ScreenTarget::find(world, name);
        const auto at = o ? ScreenTarget::pointOf(world, *o) : std::nullopt;
        return at && d.tap(*at);
    };

    ASSERT_TRUE(d.key(pw::Key::Escape));
    EXPECT_NE(ScreenTarget::find(world, "PausePanel"), nullptr);
    // World time stands still, yet the driver can still deliver keys and taps.
    EXPECT_EQ(world.clock().timeScale, 0.0f);
    // The panel keeps presses from the handles below.
    InverseKinematic* hand = solverNamed(level.world(), "LeftHand");
    const pw::Vec3 before = hand->Handle()->transform().position();
    // The drag returning true only means that the pointer input went through; the flag below tells
    // whether the game acted on it.
    ASSERT_TRUE(drag(level, *hand, before + pw::Vec3(0.2f, 0.0f, 0.0f)));
    EXPECT_FALSE(Player::Instance(level.world())->haschance);

    ASSERT_TRUE(tapNamed("BtnResume"));
    EXPECT_EQ(ScreenTarget::find(world, "PausePanel"), nullptr);
    EXPECT_EQ(world.clock().timeScale, 1.0f);
    ASSERT_TRUE(d.key(pw::Key::Escape));
    ASSERT_TRUE(d.key(pw::Key::Escape));
    EXPECT_EQ(ScreenTarget::find(world, "PausePanel"), nullptr) << "a second Esc resumes";

    ASSERT_TRUE(d.key(pw::Key::Escape));
    ASSERT_TRUE(tapNamed("BtnRestart"));
    // Gives the restarted level time to come up before its title is looked for.
    ASSERT_TRUE(d.wait(2));
    EXPECT_NE(ScreenTarget::find(world, "BtnTapToPlay"), nullptr) << "the level starts again at its title";
    // Restart leaves the pause without Resume, so it has to set time running again itself.
    EXPECT_EQ(world.clock().timeScale, 1.0f);
    // The session counts levels from 0, so index 2 is Level3.json; restarting must keep it.
    EXPECT_EQ(GameAssets::Scripts::GameManager::LevelManager::Instance(world)->CurrentLevel()->assetPath,
              "levels/Level3.json");
    // Shows that the request found at the end comes from the Quit button and not from an earlier
    // step.
    EXPECT_FALSE(world.quitRequested());

    ASSERT_TRUE(d.key(pw::Key::Escape));
    ASSERT_TRUE(tapNamed("BtnQuit"));
    EXPECT_TRUE(world.quitRequested());
}

} // namespace
} // namespace pw::app
