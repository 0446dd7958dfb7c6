// Level 1's hands dragged by a finger through the touch screen's rule (the page's own), onto the
// blue hands and a little beyond them: whatever the bar and the rings say, the drawn arm must end
// where the measured hand is. A stretched arm once folded while its hand, placed on its own, stood
// on the target: a green ring and 100 % over a hand nowhere near its handle.

#include "tests/app/LevelSession.h"

#include "app/window/FingerPointer.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collidable.h"
#include "game/gameplay/DragControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pw::app {
namespace {

using GameAssets::Scripts::GamePlay::InverseKinematic;
using GameAssets::Scripts::GamePlay::Player::Player;
using testing::LevelSession;
using testing::screenOf;

constexpr int MOVES = 20;

struct Ending {
    const char* name;
    /// Screen pixels from the blue hand, x outwards from the body, y up.
    pw::Vec2 beyond;
    /// Finger moves that reach the game between two frames (a slow frame on a phone).
    int movesPerFrame;
};

void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

/// The blue hand of the same name as the solver's own marker.
const pw::Collidable* targetOf(const Player& player, const InverseKinematic& ik) {
    const std::size_t half = player.colliders.size() / 2;
    for (std::size_t i = 0; i < half; ++i) {
        const pw::Collidable* mine = player.colliders[i].get();
        const pw::Collidable* target = player.colliders[i + half].get();
        if (mine && target && mine->transform().parent() == &ik.transform()) return target;
    }
    return nullptr;
}

bool ringShows(const InverseKinematic& ik) {
    const pw::Transform* icon = ik.Handle() ? ik.Handle()->icon.get() : nullptr;
    for (std::size_t i = 0; icon && i < icon->childCount(); ++i) {
        if (icon->child(i).object().name() == "Ring") return icon->child(i).object().ownActive();
    }
    return false;
}

class TouchPose : public ::testing::TestWithParam<Ending> {
protected:
    void SetUp() override {
        pw::Log::setEcho(false);
        pw::Log::clear();
    }
    void TearDown() override { pw::Log::setEcho(true); }
};

TEST_P(TouchPose, TheDrawnArmEndsOnTheMeasuredHand) {
    const Ending ending = GetParam();
    LevelSession level(0);
    ASSERT_TRUE(level.started());
    ASSERT_TRUE(level.startRound());
    pw::World& world = level.world();
    const Player* player = Player::Instance(world);
    ASSERT_NE(player, nullptr);

    std::vector<InverseKinematic*> hands;
    for (const auto& ref : player->inverseKinematics) {
        if (ref && ref->object().name().find("Hand") != std::string::npos) hands.push_back(ref.get());
    }
    ASSERT_EQ(hands.size(), 2u);
    // A bone's place on its parent is its length and direction there: a solve turns bones, it never
    // stretches one, so the rest values must hold after every drag.
    std::vector<std::vector<pw::Vec3>> rest;
    for (const InverseKinematic* ik : hands) {
        std::vector<pw::Vec3> chain;
        const pw::Transform* bone = &ik->transform();
        for (int i = 0; i < ik->chainBones; ++i, bone = bone->parent()) chain.push_back(bone->localPosition());
        rest.push_back(chain);
    }

    // Checked on every frame: a drag passes many stretched solves on its way.
    int stretchedFrames = 0;
    const auto bonesInPlace = [&](const char* when) {
        for (std::size_t h = 0; h < hands.size(); ++h) {
            const InverseKinematic& ik = *hands[h];
            stretchedFrames += ik.LastPassCount() == 0;
            const pw::Transform* bone = &ik.transform();
            for (std::size_t i = 0; i < rest[h].size(); ++i, bone = bone->parent()) {
                if (pw::Vec3::distance(bone->localPosition(), rest[h][i]) < 1e-3f) continue;
                ADD_FAILURE() << bone->object().name() << " left its place on " << bone->parent()->object().name() << " "
                              << when << (ringShows(ik) ? ", under a green ring" : "");
                return false;
            }
        }
        return true;
    };

    FingerPointer fingers;
    const float middle = screenOf(world, player->transform().position()).x;
    long finger = 1;
    for (InverseKinematic* ik : hands) {
        const pw::Collidable* target = targetOf(*player, *ik);
        ASSERT_NE(target, nullptr) << ik->object().name();
        const pw::Vec2 from = screenOf(world, ik->Handle()->transform().position());
        const pw::Vec2 blue = screenOf(world, target->transform().position());
        const float outwards = blue.x < middle ? -1.0f : 1.0f;
        const pw::Vec2 to{blue.x + outwards * ending.beyond.x, blue.y + ending.beyond.y};
        fingers.down(world.input(), finger, from);
        level.session().step();
        for (int i = 1; i <= MOVES; ++i) {
            const float t = static_cast<float>(i) / MOVES;
            fingers.move(world.input(), finger, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            if (i % ending.movesPerFrame != 0) continue;
            level.session().step();
            if (!bonesInPlace("during the drag")) return;
        }
        fingers.up(world.input(), finger, to);
        level.session().steps(30);
        if (!bonesInPlace("after the release")) return;
        ++finger;
    }
    EXPECT_GT(stretchedFrames, 0) << "no drag went beyond an arm's reach";
    EXPECT_TRUE(ringShows(*hands[0]) && ringShows(*hands[1])) << "drags this close to the blue hands show the rings";
}

INSTANTIATE_TEST_SUITE_P(Drags, TouchPose,
                         ::testing::Values(Ending{"JustAbove", {3.0f, 20.0f}, 1}, Ending{"JustAboveTwoMovesAFrame", {3.0f, 20.0f}, 2},
                                           Ending{"Higher", {0.0f, 45.0f}, 1}, Ending{"Outwards", {12.0f, 8.0f}, 2}),
                         [](const ::testing::TestParamInfo<Ending>& drag) { return std::string(drag.param.name); });

} // namespace
} // namespace pw::app
