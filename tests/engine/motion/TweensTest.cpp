/*
 * Checks tweens, which move a value towards an end over time through a getter and a setter. Each
 * test creates tweens in a fresh world, steps that world by chosen deltas, then looks at the
 * value, the callbacks and the handle. Creation only registers a tween. The start is read at its
 * first update, in the Tweens phase of a step. The tests also fix when callbacks run, what stops a
 * tween silently and how sequences time their members.
 */
#include "engine/motion/Tweens.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace pw {
namespace {

// Runs a hook from its everyFrame, i.e. in the FrameCalls phase, before the Tweens phase.
class FrameHook : public Component {
public:
    // May stay empty, in which case the frame does nothing.
    std::function<void()> hook;

protected:
    void everyFrame() override {
        if (hook) hook();
    }
};

// Gives each test its own world with a tween system and one object. Log echo is a global setting,
// so it is switched off here and put back afterwards, and the log is cleared so that a test finds
// only its own messages.
class TweensTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clear();
        world.clock().fixedDeltaTime = 10.0f;  // no physics steps in these frames
    }
    void TearDown() override { Log::setEcho(true); }

    // Starts a tween with an even pace, so expected values are simple fractions. Getter and setter
    // hold a reference to the caller's float, which must therefore still exist whenever the tween
    // is updated.
    TweenHandle linear(float& value, float end, float duration, Tracked* target = nullptr) {
        return tweens.animate<float>(target, [&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .setEase(Ease::Linear);
    }

    // Must be declared before the two references below, which are initialised from it.
    World world;
    Tweens& tweens = world.system<Tweens>();
    SceneObject& owner = world.createObject("Owner");
};

TEST_F(TweensTest, ReadsItsStartAtTheFirstUpdateAndReachesTheEndAfterTheDuration) {
    float value = 1.0f;
    int completions = 0;
    TweenHandle h = linear(value, 3.0f, 1.0f).onComplete([&] { ++completions; });
    value = 2.0f;  // changed before the first update: this is where the tween starts
    world.step(0.25f);
    // A quarter of the way from 2 to 3. Had the start been read at creation, this would be 1.5.
    EXPECT_FLOAT_EQ(value, 2.25f);
    world.step(0.25f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    world.step(0.5f);
    // Exact on purpose: the last update must write the end value itself, not a rounded blend.
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(h.alive()) << "removed on completion by default";
    world.step(0.5f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweensTest, DefaultCurveIsOutQuad) {
    float value = 0.0f;
    tweens.animate<float>(nullptr, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
    world.step(0.5f);
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweensTest, FixedStepsOfTheDefaultDeltaEndExactlyOnTheLastFrame) {
    float value = 0.0f;
    int completions = 0;
    linear(value, 1.0f, 0.5f).onComplete([&] { ++completions; });
    // After 59 frames about 0.492 s have passed, so any tolerance for rounding at the end must be
    // smaller than one frame.
    for (int i = 0; i < 59; ++i) world.step(1.0f / 120.0f);
    EXPECT_EQ(completions, 0);
    world.step(1.0f / 120.0f);
    EXPECT_EQ(completions, 1) << "60 frames of 1/120 s make 0.5 s despite rounding";
}

TEST_F(TweensTest, LoopingTweenRestartsFromItsStartValueAndCallsBackOncePerLoop) {
    float value = 10.0f;
    std::vector<float> atLoopEnd;
    int completions = 0;
    linear(value, 20.0f, 1.0f)
        .setLoops(3)
        .onLoop([&] { atLoopEnd.push_back(value); })
        .onComplete([&] { ++completions; });
    value = 10.0f;
    for (int i = 0; i < 4; ++i) world.step(0.25f);
    EXPECT_EQ(atLoopEnd, (std::vector<float>{20.0f}));
    world.step(0.25f);
    EXPECT_FLOAT_EQ(value, 12.5f) << "the second pass starts again from 10, not from 20";
    // This makes 12 quarter steps, or 3 s. The last pass reports a loop as well as the completion.
    for (int i = 0; i < 7; ++i) world.step(0.25f);
    EXPECT_EQ(atLoopEnd, (std::vector<float>{20.0f, 20.0f, 20.0f}));
    EXPECT_EQ(completions, 1);
    world.step(0.25f);
    EXPECT_EQ(value, 20.0f);
    EXPECT_EQ(atLoopEnd.size(), 3u);
}

TEST_F(TweensTest, ForeverLoopNeverCompletes) {
    float value = 0.0f;
    int loops = 0;
    bool completed = false;
    TweenHandle h = linear(value, 1.0f, 0.5f).setLoops(-1).onLoop([&] { ++loops; }).onComplete([&] { completed = true; });
    // 40 steps of 0.125 s are 5 s, which is ten passes of 0.5 s.
    for (int i = 0; i < 40; ++i) world.step(0.125f);
    EXPECT_EQ(loops, 10);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(h.alive());
}

TEST_F(TweensTest, KillByTargetStopsWhereItStandsWithoutCallbacks) {
    SceneObject& other = world.createObject("Other");
    float a = 0.0f, b = 0.0f, c = 0.0f;
    int callbacks = 0;
    linear(a, 1.0f, 1.0f, &owner.transform()).onComplete([&] { ++callbacks; }).onLoop([&] { ++callbacks; });
    linear(b, 1.0f, 1.0f, &owner.transform()).onComplete([&] { ++callbacks; });
    linear(c, 1.0f, 1.0f, &other.transform());
    world.step(0.5f);
    // The return value counts the tweens stopped: a and b, but not c.
    EXPECT_EQ(tweens.kill(owner.transform()), 2u);
    // Brings the total to 1.25 s, past the end of all three, so a killed tween that still ran
    // would show.
    world.step(0.75f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_EQ(c, 1.0f) << "tweens of another target go on";
    EXPECT_EQ(callbacks, 0);
}

TEST_F(TweensTest, DestroyedTargetStopsItsTweensSilently) {
    SceneObject& doomed = world.createObject("Doomed");
    float value = 0.0f;
    bool completed = false;
    TweenHandle h = linear(value, 1.0f, 1.0f, &doomed).onComplete([&] { completed = true; });
    world.step(0.5f);
    world.destroy(doomed);
    world.step(0.1f);  // destruction is carried out at the end of this frame
    // Sampled after the frame that carries out the destruction, because the tween may still move
    // during it.
    const float where = value;
    world.step(1.0f);
    EXPECT_EQ(value, where);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(h.alive());
}

TEST_F(TweensTest, ZeroDurationTweenEndsInTheFirstTweensPhaseAfterItsCreation) {
    float early = 0.0f, late = 0.0f;
    std::vector<std::string> events;
    auto& hook = owner.addComponent<FrameHook>();
    bool made = false;
    hook.hook = [&] {
        // The hook runs in each frame, and this lets it create its tween only in the first.
        if (std::exchange(made, true)) return;
        linear(early, 5.0f, 0.0f).onLoop([&] { events.push_back("early loop"); }).onComplete([&] {
            events.push_back("early complete");
            // Made inside the Tweens phase: its first update is in the next frame.
            linear(late, 7.0f, 0.0f).onComplete([&] { events.push_back("late complete"); });
        });
    };
    world.step(0.1f);
    EXPECT_EQ(early, 5.0f) << "made in FrameCalls, ended in the same frame";
    EXPECT_EQ(late, 0.0f);
    // Even without duration a tween makes one full pass, so it reports a loop before it completes.
    EXPECT_EQ(events, (std::vector<std::string>{"early loop", "early complete"}));
    world.step(0.0f);
    EXPECT_EQ(late, 7.0f) << "a zero delta is still an update";
    EXPECT_EQ(events.back(), "late complete");
}

TEST_F(TweensTest, NegativeDurationIsLoggedAndTakenAsZero) {
    float value = 0.0f;
    // The tween is still created and not refused, so its setter gets the end value at the next
    // update.
    linear(value, 2.0f, -1.0f);
    EXPECT_TRUE(Log::contains("tweens: [duration] must be zero or more seconds"));
    world.step(0.1f);
    EXPECT_EQ(value, 2.0f);
}

TEST_F(TweensTest, HandleOfAFinishedTweenDoesNothingEvenWhenItsSlotIsReused) {
    float a = 0.0f, b = 0.0f;
    TweenHandle old = linear(a, 1.0f, 0.0f);
    world.step(0.1f);
    ASSERT_FALSE(old.alive());
    TweenHandle fresh = linear(b, 1.0f, 1.0f);
    // The handle must recognise that its tween is gone, even if the new one took over its place.
    // Otherwise this would kill the wrong tween.
    old.kill();
    old.setEase(Ease::InBack).onComplete([] { FAIL() << "an old handle reached a new tween"; });
    world.step(0.5f);
    // Had the old handle changed the curve, InBack would give about -0.088 here.
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_TRUE(fresh.alive());
    world.step(0.5f);
    EXPECT_FALSE(fresh.alive());
}

TEST_F(TweensTest, HandleOutlivingTheTweenSystemIsHarmless) {
    // Declared outside the block so that it survives the world. Its calls can't rely on the tween
    // system still existing.
    TweenHandle h;
    {
        World other;
        float v = 0.0f;
        h = other.system<Tweens>().animate<float>(nullptr, [&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
    }
    EXPECT_FALSE(h.alive());
    // The setter must return a handle that can still be chained, even when it has nothing to act
    // on.
    h.setLoops(2).kill();
}

TEST_F(TweensTest, KeptTweenStaysCompleteAndCanRestartFromItsFirstStart) {
    float value = 0.0f;
    int completions = 0;
    TweenHandle h = linear(value, 4.0f, 1.0f).setRemoveOnComplete(false).onComplete([&] { ++completions; });
    world.step(1.0f);
    EXPECT_TRUE(h.complete());
    EXPECT_TRUE(h.alive());
    // A restart keeps the start of 0 read the first time. Reading it again would give 4, and the
    // value would then stand still at the end.
    h.restart();
    world.step(0.5f);
    EXPECT_FLOAT_EQ(value, 2.0f);
    world.step(0.5f);
    EXPECT_EQ(completions, 2);
    // A kept tween isn't removed on completion, so here it takes a kill to end it.
    h.kill();
    EXPECT_FALSE(h.alive());
}

TEST_F(TweensTest, OverlappingTweensOnOneValueBothRunAndTheLaterWritesLast) {
    float value = 0.0f;
    int completions = 0;
    linear(value, 1.0f, 0.5f).onComplete([&] { ++completions; });
    linear(value, -1.0f, 1.0f).onComplete([&] { ++completions; });
    world.step(0.25f);
    // The later tween goes from 0.5 to -1, and a quarter of that is 0.5 - 0.375 = 0.125. This
    // depends on tweens being updated in the order they were made.
    EXPECT_FLOAT_EQ(value, 0.125f) << "the later one starts from the 0.5 the earlier wrote, and writes last";
    world.step(0.75f);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(value, -1.0f);
}

TEST_F(TweensTest, DoubleTweenInterpolatesInDoublePrecision) {
    // Near a billion, neighbouring floats are 64 apart, so a step of 0.5 survives only if start,
    // end and blend all stay in double.
    double stored = 1e9;
    tweens.animate<double>(nullptr, [&] { return stored; }, [&](double v) { stored = v; }, 1e9 + 1.0, 1.0f)
        .setEase(Ease::Linear);
    world.step(0.5f);
    EXPECT_EQ(stored, 1e9 + 0.5);
}

TEST_F(TweensTest, AxisTweensMoveOneWorldOrLocalAxisOnly) {
    SceneObject& parent = world.createObject("Parent");
    // The offset parent makes world and local x differ: the child starts at world x 11 and ends at
    // local x -10.
    parent.transform().setPosition({10.0f, 0.0f, 0.0f});
    SceneObject& child = world.createObject("Child", &parent.transform());
    child.transform().setLocalPosition({1.0f, 2.0f, 3.0f});
    tweens.moveX(child.transform(), 0.0f, 1.0f).setEase(Ease::Linear);
    // Both tweens write to the same transform in each frame. Each must read the current position
    // and replace only its own axis, or one would undo the other.
    tweens.moveLocalY(child.transform(), 4.0f, 1.0f).setEase(Ease::Linear);
    world.step(1.0f);
    EXPECT_NEAR(child.transform().position().x, 0.0f, 1e-5f) << "world x";
    EXPECT_NEAR(child.transform().localPosition().y, 4.0f, 1e-5f);
    EXPECT_NEAR(child.transform().localPosition().z, 3.0f, 1e-5f);
}

TEST_F(TweensTest, MoveAndRotateReachWorldTargetsTheShortestWay) {
    Transform& t = owner.transform();
    // From 350 to 10 the short way is 20 degrees through 0, so halfway is no rotation at all.
    t.setEulerAngles({0.0f, 350.0f, 0.0f});
    tweens.move(t, {1.0f, 2.0f, 3.0f}, 1.0f).setEase(Ease::Linear);
    tweens.rotate(t, {0.0f, 10.0f, 0.0f}, 1.0f).setEase(Ease::Linear);
    world.step(0.5f);
    EXPECT_TRUE(Vec3::approxEqual(t.position(), {0.5f, 1.0f, 1.5f}));
    EXPECT_TRUE(Quat::approxEqual(t.rotation(), Quat::identity(), 1e-4f)) << "halfway through 20 degrees, not 340";
    world.step(0.5f);
    EXPECT_TRUE(Quat::approxEqual(t.rotation(), Quat::euler(0.0f, 10.0f, 0.0f), 1e-5f));
}

TEST_F(TweensTest, FillIsClampedAndFadeKeepsTheOtherChannels) {
    float fill = 0.5f;
    Color colour(0.2f, 0.4f, 0.6f, 1.0f);
    // The end of 1.7 is out of range for a fill and is limited to 1.
    tweens.fillAmount(owner, [&] { return fill; }, [&](float f) { fill = f; }, 1.7f, 0.5f);
    tweens.fade(owner, [&] { return colour; }, [&](Color c) { colour = c; }, 0.0f, 0.5f).setEase(Ease::Linear);
    world.step(0.25f);
    EXPECT_FLOAT_EQ(colour.a, 0.5f);
    // The fade must take the current colour at each update and change only alpha. Writing back the
    // colour from its start would lose this red.
    colour.r = 0.9f;  // someone else tints the image meanwhile
    world.step(0.25f);
    EXPECT_EQ(fill, 1.0f);
    EXPECT_TRUE(Color::approxEqual(colour, Color(0.9f, 0.4f, 0.6f, 0.0f)));
}

TEST_F(TweensTest, SequenceRunsJoinedMembersTogetherThenTheNextStep) {
    float a = 0.0f, b = 0.0f, c = 0.0f;
    std::vector<std::string> events;
    // append opens a new step and join adds to the current one. The first step lasts as long as
    // its longest member, 1 s, so c runs from 1 s to 1.5 s.
    tweens.sequence()
        .append(linear(a, 1.0f, 0.5f).onComplete([&] { events.push_back("a"); }))
        .join(linear(b, 1.0f, 1.0f).onComplete([&] { events.push_back("b"); }))
        .append(linear(c, 1.0f, 0.5f).onComplete([&] { events.push_back("c"); }))
        .onComplete([&] { events.push_back("sequence"); });
    world.step(0.5f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_EQ(c, 0.0f) << "the second step waits for the whole first step";
    world.step(0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"a", "b"}));
    world.step(0.25f);
    EXPECT_FLOAT_EQ(c, 0.5f);
    world.step(0.25f);
    // The sequence reports completion after its last member has done so.
    EXPECT_EQ(events, (std::vector<std::string>{"a", "b", "c", "sequence"}));
    // Nothing lingers afterwards: the members and the sequence itself are gone.
    EXPECT_EQ(tweens.aliveCount(), 0u);
}

TEST_F(TweensTest, KillingAMemberKillsItsSequenceWithoutCallbacks) {
    float a = 0.0f, b = 0.0f;
    bool completed = false;
    TweenHandle first = linear(a, 1.0f, 1.0f, &owner);
    // Joining on an empty sequence simply fills its first step. Only the first member has a
    // target, so the kill below reaches the second through the sequence alone.
    SequenceHandle s = tweens.sequence().join(first).join(linear(b, 1.0f, 1.0f)).onComplete([&] { completed = true; });
    world.step(0.25f);
    tweens.kill(owner);
    world.step(1.0f);
    EXPECT_FALSE(s.alive());
    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(b, 0.25f) << "the other member stopped with it";
}

} // namespace
} // namespace pw
