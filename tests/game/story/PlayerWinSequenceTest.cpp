/*
 * Runs the win sequence on a staged player and checks when each visible effect first shows, what
 * the pose snap copies and how an unset reference ends the run early. build() fills the fixture's
 * pointers, doWin() starts the sequence, and watch() steps the world while noting first sightings.
 * Those pointers lead into the current world, so a test that calls freshWorld() has to call
 * build() again before using them.
 */
#include "game/gameplay/PlayerWinSequence.h"

#include "engine/input/PointerCircle.h"
#include "engine/render/Material.h"
#include "game/gameplay/InverseKinematic.h"
#include "tests/game/story/StoryStage.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace story_test {
namespace {

using GameAssets::Scripts::GamePlay::Player::PlayerWinSequence;

// Effects are sampled once per frame, so a sighting can come later than the scheduled time; two
// and a half frames leave room for that lag and for hand-overs between waits.
constexpr float TOLERANCE = 2.5f * FRAME;

class PlayerWinSequenceTest : public StoryStage {
protected:
    void SetUp() override {
        StoryStage::SetUp();
        build();
    }

    // The log is cleared last, after a frame has run, so stopLines() and the log size count what
    // the test itself causes and not lines from the setup.
    void build() {
        player = &makePlayer();
        screens = makeScreens();
        auto& ik = posing_test::makeChain(*world, "ArmChain", {{0, 1, 0}, {0.5f, 1, 0}, {1, 1, 0}}, &player->transform());
        ik.Init();
        solver = ik;
        player->inverseKinematics = {ik};
        volume = &make("Volume").addComponent<pw::EffectVolume>();
        // watch() treats any value other than this 2.0 as the start of the bloom, so the two
        // numbers have to change together.
        volume->profile.bloom.intensity = 2.0f;
        body = &make("Body", {}, &player->transform()).addComponent<pw::MeshVisual>();
        body->material().setFloat("_Outline", 1.0f);
        canvasLv = &make("CanvasLv");
        canvasLv2 = &make("CanvasLv2");
        player->canvasLv = *canvasLv;
        player->canvasLv2 = *canvasLv2;
        // Differs from the player's cameraMove of {1, 3, -6} on every axis, so that both the first
        // movement and the arrival can be told apart from the starting state.
        camera->transform().setPosition({-2.0f, 1.0f, -10.0f});
        steps(1);
        pw::Log::clear();
    }

    // The flag is a fixture member, so a second call in the same test starts from the value the
    // first one left.
    void doWin() { PlayerWinSequence::DoWin(*player, *volume, *body, clickedwin); }

    /// Frame by frame for `total` seconds, the game time at which each step of the sequence is first seen.
    struct Timeline {
        // An empty slot means the step was not seen within the watched time.
        std::optional<float> bloomStarts, bloomAtPeak, outlineOff, canvasHidden, cameraStarts, cameraInPlace,
            markerShown, tapShown;
    };
    // Times count from this call, not from doWin(), so call it directly after doWin(). The
    // camera's starting point is also taken here; a camera already on its way would spoil
    // cameraStarts.
    Timeline watch(float total) {
        Timeline t;
        const float start = time();
        const pw::Vec3 cameraFrom = camera->transform().position();
        auto mark = [&](std::optional<float>& slot, bool seen) {
            // Keeps the first sighting and ignores later ones: an outline that is off from 1.0 s
            // onwards stays recorded as 1.0 although every following frame sees it too.
            if (seen && !slot) slot = time() - start;
        };
        while (time() - start < total) {
            steps(1);
            mark(t.bloomStarts, volume->profile.bloom.intensity != 2.0f);
            // The exact comparison accepts the settled end value and rejects those on the way up,
            // such as 104.9.
            mark(t.bloomAtPeak, volume->profile.bloom.intensity == 105.0f);
            mark(t.outlineOff, body->material().getFloat("_Outline") == 0.0f);
            // Needs both canvases off in the same frame; hiding one of them leaves the slot empty.
            mark(t.canvasHidden, !canvasLv->ownActive() && !canvasLv2->ownActive());
            mark(t.cameraStarts, camera->transform().position() != cameraFrom);
            mark(t.cameraInPlace, pw::Vec3::approxEqual(camera->transform().position(), player->cameraMove));
            mark(t.markerShown, player->vongtron->object().ownActive());
            mark(t.tapShown, screens.tapToHeek->object().ownActive());
        }
        return t;
    }

    std::size_t stopLines() const {
        std::size_t n = 0;
        for (const auto& line : pw::Log::lines()) n += line.text.find("win sequence stopped") != std::string::npos ? 1 : 0;
        return n;
    }

    Player* player = nullptr;
    Screens screens;
    pw::Ref<GameAssets::Scripts::GamePlay::InverseKinematic> solver;
    pw::EffectVolume* volume = nullptr;
    pw::MeshVisual* body = nullptr;
    pw::SceneObject* canvasLv = nullptr;
    pw::SceneObject* canvasLv2 = nullptr;
    bool clickedwin = false;
};

// A macro rather than a function, because a failed ASSERT_TRUE returns from the enclosing function
// and so has to sit in the test body to end the test before the empty slot is dereferenced.
#define EXPECT_AT(slot, seconds)              \
    do {                                      \
        ASSERT_TRUE((slot).has_value());      \
        EXPECT_NEAR(*(slot), seconds, TOLERANCE); \
    } while (false)

// The checks ahead of watch() run before any frame has passed, so they cover what DoWin does
// within the call itself. The rest follows a schedule: wait until 1.0 s, bloom rising until 1.5 s,
// camera leaving at 2.0 s and arriving 0.25 s later.
TEST_F(PlayerWinSequenceTest, PlaysTheTimelineOfTheDefaults) {
    Raises<&GameEvent::Lists::OnStartMove> startMoves{*world};
    doWin();
    EXPECT_TRUE(clickedwin);
    EXPECT_FALSE(solver->ownEnabled()) << "the solvers stop at once";
    ASSERT_NE(solver->Handle(), nullptr);
    EXPECT_FALSE(solver->Handle()->object().component<pw::PointerCircle>()->ownEnabled()) << "the handle is retired";
    EXPECT_TRUE(pw::Vec3::approxEqual(player->playerPoseHip->localPosition(), player->finalPoseHip->localPosition()))
        << "the snap comes at 0 s";
    // Leaves 0.35 s after the last expected step at 2.25 s, enough for a late step to be recorded
    // and reported with its time.
    const Timeline t = watch(2.6f);
    EXPECT_AT(t.bloomStarts, 1.0f);
    EXPECT_AT(t.outlineOff, 1.0f);
    EXPECT_AT(t.bloomAtPeak, 1.5f);
    EXPECT_AT(t.canvasHidden, 1.5f);
    EXPECT_AT(t.cameraStarts, 2.0f);
    EXPECT_AT(t.cameraInPlace, 2.25f);
    EXPECT_AT(t.markerShown, 2.25f);
    EXPECT_AT(t.tapShown, 2.25f);
    EXPECT_EQ(startMoves.count, 1);
    EXPECT_EQ(volume->profile.bloom.intensity, 105.0f);
    // Compared as rotations because different Euler triples can describe the same orientation.
    EXPECT_TRUE(pw::Quat::approxEqual(camera->transform().rotation(), pw::Quat::euler(player->cameraRotation), 1e-4f));
    EXPECT_FALSE(screens.tapToFinish->object().ownActive());
    EXPECT_FALSE(screens.per->ownActive());
    EXPECT_EQ(stopLines(), 0u);
}

// The two skeletons share Hips, Spine and Head, while Leg exists only on the player and Arm only
// on the target, so both kinds of mismatch are present.
TEST_F(PlayerWinSequenceTest, SnapCopiesThePoseByNamesAndLeavesBranchesWithoutANamesake) {
    pw::Transform& ownHips = *player->playerPoseHip;
    pw::Transform& targetHips = *player->finalPoseHip;
    pw::Transform& ownSpine = *ownHips.findDescendant("Spine");
    pw::Transform& ownLeg = *ownHips.findDescendant("Leg");
    pw::Transform& targetSpine = *targetHips.findDescendant("Spine");
    const pw::Transform& targetHead = *targetHips.findDescendant("Head");
    // Gives the scale something to differ by; with equal scales the check that it is not copied
    // would prove nothing.
    targetSpine.setLocalScale({2.0f, 2.0f, 2.0f});
    const pw::Vec3 legBefore = ownLeg.localPosition();
    doWin();
    EXPECT_TRUE(pw::Vec3::approxEqual(ownHips.localPosition(), targetHips.localPosition()));
    EXPECT_TRUE(pw::Quat::approxEqual(ownHips.localRotation(), targetHips.localRotation(), 1e-5f));
    EXPECT_TRUE(pw::Vec3::approxEqual(ownSpine.localPosition(), targetSpine.localPosition()));
    EXPECT_TRUE(pw::Quat::approxEqual(ownSpine.localRotation(), targetSpine.localRotation(), 1e-5f));
    EXPECT_TRUE(pw::Vec3::approxEqual(ownHips.findDescendant("Head")->localPosition(), targetHead.localPosition()));
    EXPECT_EQ(ownSpine.localScale(), pw::Vec3::one()) << "scale is not copied";
    EXPECT_EQ(ownLeg.localPosition(), legBefore) << "no namesake under the target";
    // These parents are called PlayerPose and TargetPose, so they are paired by position above the
    // hips and not by name. The player's pose starts at local {0, 0, 0} and has to end at the
    // target's {0, 0.5, 0}.
    const pw::Transform& ownPose = *ownHips.parent();
    const pw::Transform& targetPose = *targetHips.parent();
    EXPECT_TRUE(pw::Vec3::approxEqual(ownPose.localPosition(), targetPose.localPosition()));
    EXPECT_TRUE(pw::Quat::approxEqual(ownPose.localRotation(), targetPose.localRotation(), 1e-5f));
}

// The repeats fall into different phases: the second call at 0.5 s, during the first wait, and the
// third at 2.3 s, just after the closing steps at 2.25 s. No task may be left running at the end.
TEST_F(PlayerWinSequenceTest, FinishingTwicePlaysTheSequenceOnce) {
    Raises<&GameEvent::Lists::OnStartMove> startMoves{*world};
    doWin();
    seconds(0.5f);
    doWin();
    seconds(1.8f);
    doWin();
    seconds(1.0f);
    EXPECT_EQ(startMoves.count, 1);
    EXPECT_EQ(world->system<pw::Tasks>().runningCount(), 0u);
}

// The delay also governs the length of the bloom, so zero brings the outline, the peak and the
// camera start within a few frames of each other. The camera's travel still takes player->speed.
TEST_F(PlayerWinSequenceTest, ZeroDelayStartsTheCameraRightAfterTheOutlineGoesOff) {
    player->delay = 0.0f;
    doWin();
    const Timeline t = watch(0.5f);
    ASSERT_TRUE(t.outlineOff && t.bloomAtPeak && t.cameraStarts && t.tapShown);
    EXPECT_LE(*t.outlineOff, 2.0f * FRAME);
    EXPECT_LE(*t.bloomAtPeak, *t.outlineOff + 1.5f * FRAME) << "a bloom animation of zero length";
    EXPECT_LE(*t.cameraStarts, *t.outlineOff + 2.5f * FRAME);
    EXPECT_NEAR(*t.tapShown, *t.cameraStarts + player->speed, TOLERANCE);
}

// Each case leaves one scene reference unset: the sequence stops at that step with one line;
// what came before stays done, nothing after it happens.
TEST_F(PlayerWinSequenceTest, AMissingReferenceStopsTheSequenceAtItsStep) {
    enum class Unset { Volume, Body, Marker, Screen };
    struct Case {
        const char* what;
        Unset unset;
        bool bloomPeaks, outlineOff, cameraMoves;
    };
    // The Body row shows that a bloom already under way reaches its peak although the sequence
    // stops at the outline. In the last two rows the camera has arrived before the stop.
    const Case cases[] = {
        {"ppvolume", Unset::Volume, false, false, false},
        {"body", Unset::Body, true, false, false},
        {"vongtron", Unset::Marker, true, true, true},
        {"the in-round screen", Unset::Screen, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshWorld();
        build();
        // The previous case left the flag set, and a set flag keeps the sequence from playing
        // again.
        clickedwin = false;
        Raises<&GameEvent::Lists::OnStartMove> startMoves{*world};
        // Only the argument becomes null; the fixture's volume and body still point to the real
        // components, so their state can be checked below.
        pw::Ref<pw::EffectVolume> v = c.unset == Unset::Volume ? nullptr : volume;
        pw::Ref<pw::Visual> b = c.unset == Unset::Body ? nullptr : body;
        if (c.unset == Unset::Marker) player->vongtron.reset();
        if (c.unset == Unset::Screen) screens.manager->uis.clear();
        PlayerWinSequence::DoWin(*player, v, b, clickedwin);
        EXPECT_TRUE(pw::Vec3::approxEqual(player->playerPoseHip->localPosition(), player->finalPoseHip->localPosition()));
        seconds(3.0f);
        EXPECT_EQ(stopLines(), 1u);
        EXPECT_EQ(pw::Log::lines().size(), 1u);
        EXPECT_EQ(volume->profile.bloom.intensity == 105.0f, c.bloomPeaks);
        EXPECT_EQ(body->material().getFloat("_Outline") == 0.0f, c.outlineOff);
        EXPECT_EQ(pw::Vec3::approxEqual(camera->transform().position(), player->cameraMove), c.cameraMoves);
        EXPECT_FALSE(screens.tapToHeek->object().ownActive());
        // The event comes after the marker and the screen have been handled, so even the two
        // latest stops hold it back.
        EXPECT_EQ(startMoves.count, 0);
    }
}

// Hiding takes both canvases: with one unset the other stays visible too, yet the sequence carries
// on without a stop line.
TEST_F(PlayerWinSequenceTest, AnUnsetCanvasIsLeftAlone) {
    player->canvasLv.reset();
    doWin();
    seconds(3.0f);
    EXPECT_TRUE(canvasLv2->ownActive());
    EXPECT_EQ(volume->profile.bloom.intensity, 105.0f);
    EXPECT_EQ(stopLines(), 0u);
}

} // namespace
} // namespace story_test
