/*
 * Checks AnimatorHelper against a small world that is stepped by hand, one FRAME at a time. The
 * fixture owns a controller whose integer "State" picks one of three states; a test sets it, steps
 * once so that the state is entered, calls the helper and steps on until the outcome is due.
 * Callbacks are observed through captured locals, and awaited results through an object that
 * outlives the coroutine. The frame counts treat 120 frames as one second, so they have to change
 * together with FRAME or the clip lengths. The last test needs no world, since it looks at binding
 * errors alone.
 */
#include "game/helpers/AnimatorHelper.h"

#include "engine/animation/AnimationController.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tasks/DetachedTask.h"
#include "engine/tasks/Tasks.h"
#include "tests/support/Frame.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace GameAssets::Scripts::GameHelper {

// The tests' window on the private binder and the caches.
class AnimatorHelperProbe {
public:
    // TV is the return type asked of the binder, while the parameter type is fixed to int32. The
    // exception text comes back as a plain string so that a test can compare it whole; an
    // exception of another type passes through and fails the test.
    template <class TV>
    static std::string bindFailure(std::string_view name) {
        try {
            AnimatorHelper::BuildFastOpenMemberDelegate<pw::AnimationController, std::int32_t, TV>(name);
        } catch (const std::invalid_argument& e) {
            return e.what();
        }
        return "bound";
    }
    // The cache is a static member, so a binding made by one test is still there for the next one
    // in the same process.
    static bool resolveHashCached() { return static_cast<bool>(AnimatorHelper::_resolveHash); }
};

namespace {

using pw::test::FRAME;

std::shared_ptr<pw::AnimationClip> clip(float length, bool looping) {
    auto c = std::make_shared<pw::AnimationClip>();
    c->length = length;
    c->looping = looping;
    return c;
}

class AnimatorHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Echo is a global switch, not part of the world, which is why TearDown has to turn it
        // back on for whatever test runs next.
        pw::Log::setEcho(false);
        pw::Log::clear();
        world.clock().fixedDeltaTime = 10.0f;
        // Each state is tied to one value of "State": 0 is Idle, 1 is Talk, 2 is Wave. Talk and
        // Wave both last 2 s and differ in looping, so a test can choose between a clip that ends
        // and one that goes round.
        controller.parameters = {{"State", 0}};
        controller.states = {{"Idle", clip(1.0f, true), "State", 0},
                             {"Talk", clip(2.0f, false), "State", 1},
                             {"Wave", clip(2.0f, true), "State", 2}};
    }
    void TearDown() override { pw::Log::setEcho(true); }

    /// Current time of layer 0 read against the first clip's length, as the helper reads it.
    float currentTime() const { return controller.currentClips()[0].length * controller.currentState().normalizedTime; }

    /// Steps frame by frame, keeping the current time after each frame (index = frame count).
    void stepFrames(int count) {
        for (int i = 0; i < count; ++i) {
            world.step(FRAME);
            // Frames that passed without a reading are filled with -1, a time no clip can have, so
            // that the index stays equal to the frame count.
            timeAfter.resize(world.clock().frameCount + 1, -1.0f);
            timeAfter[world.clock().frameCount] = currentTime();
        }
    }
    std::uint64_t frame() const { return world.clock().frameCount; }

    // The order of these members matters: rig is created from world and controller from rig, and
    // members are initialised in the order they are declared.
    pw::World world;
    pw::SceneObject& rig = world.createObject("Bystander");
    pw::AnimationController& controller = rig.addComponent<pw::AnimationController>();
    std::vector<float> timeAfter;
};

// Waits resume before the frame's animation advance, so a reading in frame n sees the time
// after frame n - 1, and the call comes one frame after that reading.
TEST_F(AnimatorHelperTest, OnCompleteCallsOnceOnTheFrameAfterTheClipWasReadAtItsEnd) {
    controller.setInteger("State", 1);
    stepFrames(1);
    std::vector<std::uint64_t> calls;
    AnimatorHelper::OnComplete(controller, [&] { calls.push_back(frame()); }, 0.0f);
    // 240 frames cover the 2 s clip, and the 20 extra leave room for the reading at the end and
    // the call one frame later.
    stepFrames(2 * 120 + 20);
    ASSERT_EQ(calls.size(), 1u);
    const std::uint64_t called = calls[0];
    // With the call in frame n, the deciding reading was made in frame n - 1 and saw the time
    // stored for n - 2. The reading before it saw n - 3, which must still be short of 2 s;
    // together the two lines pin the call to one exact frame.
    EXPECT_GE(timeAfter[called - 2], 2.0f) << "read at the end in the frame before the call";
    EXPECT_LT(timeAfter[called - 3], 2.0f) << "the reading before that was still short of the end";
}

TEST_F(AnimatorHelperTest, OnCompleteOnALoopingStateCompletesWhenItFirstPassesOneAndNotAgain) {
    controller.setInteger("State", 2);
    stepFrames(1);
    int calls = 0;
    float normalizedAtCall = 0.0f;
    AnimatorHelper::OnComplete(controller, [&] {
        ++calls;
        normalizedAtCall = controller.currentState().normalizedTime;
    });
    stepFrames(2 * 120 + 10);
    EXPECT_EQ(calls, 1);
    EXPECT_GE(normalizedAtCall, 1.0f);
    // On a 2 s clip 0.05 of normalized time is 0.1 s, so the call may come at most about 12 frames
    // after the loop point.
    EXPECT_LT(normalizedAtCall, 1.05f);
    // Three more seconds carry the 2 s loop past its next end, where a watcher that was still
    // alive would call again.
    stepFrames(3 * 120);
    EXPECT_EQ(calls, 1) << "the loop goes on, the call does not";
    EXPECT_EQ(world.system<pw::Tasks>().runningCount(), 0u);
}

TEST_F(AnimatorHelperTest, OnCompleteFrameActionRunsOnceBeforeCompletionWhenReached) {
    struct Case {
        // A time in seconds into the clip, not a frame number: 0.5 is reached, while 3.0 lies
        // beyond the 2 s clip, so completion comes first.
        float frame;
        bool frameActionRuns;
    };
    for (const Case c : {Case{0.5f, true}, Case{3.0f, false}}) {
        SCOPED_TRACE(c.frame);
        controller.setInteger("State", 1);
        // The second case finds Talk already played through by the first, so the state is started
        // afresh for each case.
        controller.play(pw::AnimationController::hashOf("Talk"));
        stepFrames(1);
        std::vector<std::string> journal;
        float timeAtFrameAction = -1.0f;
        AnimatorHelper::OnComplete(
            controller, [&] { journal.push_back("completed"); }, c.frame,
            [&] {
                journal.push_back("frame");
                timeAtFrameAction = currentTime();
            });
        stepFrames(3 * 120);
        if (c.frameActionRuns) {
            EXPECT_EQ(journal, (std::vector<std::string>{"frame", "completed"}));
            EXPECT_GE(timeAtFrameAction, c.frame);
            // The tolerance of 0.05 s is six frames.
            EXPECT_LT(timeAtFrameAction, c.frame + 0.05f);
        } else {
            EXPECT_EQ(journal, (std::vector<std::string>{"completed"}));
        }
    }
}

TEST_F(AnimatorHelperTest, OnCompleteCallsNothingWithoutAControllerOrAClip) {
    int calls = 0;
    auto count = [&] { ++calls; };
    // Destroyed inside the first 50 ms.
    pw::SceneObject& doomed = world.createObject("Doomed");
    auto& gone = doomed.addComponent<pw::AnimationController>();
    gone.states = {{"Talk", clip(0.01f, false), "State", 0}};
    stepFrames(1);
    AnimatorHelper::OnComplete(gone, count, 0.0f, count);
    // Three frames in total make 25 ms, longer than the 10 ms clip but still within the first
    // wait. The clip is therefore already over, and what keeps the callbacks from running is the
    // loss of the controller.
    stepFrames(2);
    world.destroy(doomed);
    // Destroyed later, while being watched.
    pw::SceneObject& later = world.createObject("Later");
    auto& watched = later.addComponent<pw::AnimationController>();
    watched.states = {{"Talk", clip(1.0f, false), "State", 0}};
    stepFrames(1);
    AnimatorHelper::OnComplete(watched, count, 0.0f);
    stepFrames(20);
    world.destroy(later);
    // No state, so no clip.
    pw::SceneObject& bare = world.createObject("Bare");
    AnimatorHelper::OnComplete(bare.addComponent<pw::AnimationController>(), count, 0.0f, count);
    // Two seconds outlast both clips, so a watcher that had missed the destruction would have
    // called by now. The task count then shows that nothing is left waiting either.
    stepFrames(240);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(world.system<pw::Tasks>().runningCount(), 0u);
}

// Gives the coroutines somewhere to leave their results. They write through this object, so it
// must live until they finish; an empty optional means that the await has not returned yet.
class Awaiting {
public:
    pw::DetachedTask clipLength(pw::Ref<pw::AnimationController> c) {
        try {
            length = co_await AnimatorHelper::ClipLength(c);
        } catch (const std::out_of_range&) {
            failed = true;
        }
    }
    pw::DetachedTask isPlaying(pw::Ref<pw::AnimationController> c, std::optional<std::string> name) {
        playing = co_await AnimatorHelper::IsPlaying(c, std::move(name));
    }
    std::optional<float> length;
    std::optional<bool> playing;
    bool failed = false;
};

TEST_F(AnimatorHelperTest, ClipLengthAfterAnEighthOfASecondOrOutOfRangeWithoutAClip) {
    Awaiting a;
    controller.setInteger("State", 1);
    stepFrames(1);
    world.system<pw::Tasks>().run(a.clipLength(controller));
    // 14 frames are 0.117 s, just under the wait of 0.125 s; two more make 0.133 s, just over it.
    stepFrames(14);
    EXPECT_FALSE(a.length.has_value()) << "not before 0.125 s";
    stepFrames(2);
    EXPECT_EQ(a.length, 2.0f);

    Awaiting none;
    pw::SceneObject& bare = world.createObject("Bare");
    world.system<pw::Tasks>().run(none.clipLength(bare.addComponent<pw::AnimationController>()));
    stepFrames(20);
    EXPECT_TRUE(none.failed);
}

TEST_F(AnimatorHelperTest, IsPlayingTellsAFirstPassFromAPlayedThroughState) {
    // The name changes the question. With a name, true means that the state is current and has
    // played through; without one, true means that the current state has not reached its end. This
    // is why the two Talk rows and the two unnamed rows expect opposite answers at the same times.
    struct Case {
        const char* what;
        float secondsIntoTalk;
        std::optional<std::string> name;
        bool expected;
    };
    const Case cases[] = {
        {"named state in its first pass", 1.0f, "Talk", false},
        {"named state played through, still current", 2.5f, "Talk", true},
        {"another state's name", 2.5f, "Wave", false},
        {"no name, before the end", 1.0f, std::nullopt, true},
        {"no name, past the end", 2.5f, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        controller.setInteger("State", 1);
        controller.play(pw::AnimationController::hashOf("Talk"));
        // The reading comes 0.125 s after the call.
        stepFrames(static_cast<int>((c.secondsIntoTalk - 0.125f) * 120.0f));
        Awaiting a;
        world.system<pw::Tasks>().run(a.isPlaying(controller, c.name));
        stepFrames(20);
        ASSERT_TRUE(a.playing.has_value());
        EXPECT_EQ(*a.playing, c.expected);
    }
}

TEST_F(AnimatorHelperTest, ResetNormalizedTimePlaysTheStateFromItsStart) {
    controller.setInteger("State", 2);
    // 150 frames are 1.25 s, or 0.625 of the clip, so a reset to 0 cannot be mistaken for a state
    // that had hardly begun.
    stepFrames(150);
    ASSERT_GT(controller.currentState().normalizedTime, 0.5f);
    AnimatorHelper::ResetNormalizedTime(controller, "Wave");
    // No frame is stepped after the reset, so the restart has to show at once.
    EXPECT_EQ(controller.currentState().name, "Wave");
    EXPECT_EQ(controller.currentState().normalizedTime, 0.0f);
}

TEST_F(AnimatorHelperTest, NameLookUpsGiveTheControllersNamesAndBindOnce) {
    controller.setInteger("State", 1);
    stepFrames(1);
    EXPECT_EQ(AnimatorHelper::GetCurrentStateName(controller, 0), "Talk");
    EXPECT_EQ(AnimatorHelper::ResolveHash(controller, pw::AnimationController::hashOf("Wave")), "Wave");
    EXPECT_TRUE(AnimatorHelperProbe::resolveHashCached());
    // A different hash after the binding is cached shows that the cache holds the bound call and
    // not the first answer.
    EXPECT_EQ(AnimatorHelper::ResolveHash(controller, pw::AnimationController::hashOf("Idle")), "Idle");
    controller.setInteger("State", 2);
    // The parameter has changed but no frame has run since, so Wave is still the state to come.
    EXPECT_EQ(AnimatorHelper::GetNextStateName(controller, 0), "Wave");
}

TEST(AnimatorHelperBinder, FailuresNameTheOperationCharacterForCharacter) {
    EXPECT_EQ(AnimatorHelperProbe::bindFailure<std::string>("GetStateName"),
              "Can't find method pw::AnimationController.GetStateName(int32)");
    EXPECT_EQ(AnimatorHelperProbe::bindFailure<float>("ResolveHash"),
              "Expected pw::AnimationController.ResolveHash(int32) to have return type of string but was string");
    // The same name with the matching return type goes through, so the failure above is down to
    // the return type and not the name.
    EXPECT_EQ(AnimatorHelperProbe::bindFailure<std::string>("ResolveHash"), "bound");
}

} // namespace
} // namespace GameAssets::Scripts::GameHelper
