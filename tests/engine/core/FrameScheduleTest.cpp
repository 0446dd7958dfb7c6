/*
 * Pins the order of work inside one World::step. A probe system, the actors, a tween and a
 * coroutine all append lines to one shared journal, and frame() clears it, steps once and returns
 * what was written. Hooks on the probe and the actors change the world in the middle of a walk,
 * which shows when new actors, waits and systems first take part.
 */
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/motion/Tweens.h"
#include "engine/tasks/Tasks.h"
#include "engine/tasks/Wait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace pw {
namespace {

using Journal = std::vector<std::string>;

const char* phaseName(FramePhase phase) {
    // With no default case, a compiler can warn when a phase is added without a name here; the
    // return below serves values outside the enumeration.
    switch (phase) {
    case FramePhase::Input: return "Input";
    case FramePhase::PhysicsStep: return "PhysicsStep";
    case FramePhase::PointerDelivery: return "PointerDelivery";
    case FramePhase::Start: return "Start";
    case FramePhase::FrameCalls: return "FrameCalls";
    case FramePhase::ResumedWaits: return "ResumedWaits";
    case FramePhase::Tweens: return "Tweens";
    case FramePhase::Animation: return "Animation";
    case FramePhase::AfterFrameCalls: return "AfterFrameCalls";
    case FramePhase::Destruction: return "Destruction";
    case FramePhase::SceneLoad: return "SceneLoad";
    }
    return "?";
}

// A system in every phase that notes each one it is called in.
class PhaseProbe final : public WorldSystem {
public:
    explicit PhaseProbe(World&) {}
    PhaseSet phases() const override {
        PhaseSet all;
        // Built from the engine's own frame order, so the probe follows a phase added there
        // without an edit here.
        for (FramePhase p : kFrameOrder) all = all.with(p);
        return all;
    }
    void runPhase(World&, FramePhase phase) override {
        if (journal) journal->push_back(std::string("system ") + phaseName(phase));
        // Runs after the line is noted, so whatever the hook causes comes later in the journal.
        if (onPhase) onPhase(phase);
    }
    // Null from the probe's creation until SetUp assigns it, which is why runPhase tests it.
    Journal* journal = nullptr;
    std::function<void(FramePhase)> onPhase;
};

// A system of one phase, made in the middle of a walk.
class LateProbe final : public WorldSystem {
public:
    PhaseSet phases() const override { return {FramePhase::Animation}; }
    void runPhase(World&, FramePhase) override { journal->push_back("late system Animation"); }
    // Has to be set before the next Animation phase, since runPhase writes through it directly.
    Journal* journal = nullptr;
};

class Actor : public Component {
public:
    // Set by actor() straight after the component is added. That is early enough because the steps
    // overridden here come with later frames, not with the adding.
    Journal* journal = nullptr;
    std::string label;
    std::function<void(Actor&, const char*)> onStep;

protected:
    void note(const char* step) {
        journal->push_back(label + " " + step);
        // Called after the entry is written and given the step's name, so one hook can act on a
        // chosen step and its own entries follow the step's line.
        if (onStep) onStep(*this, step);
    }
    void whenStarted() override { note("start"); }
    void everyFrame() override { note("frame"); }
    void everyPhysicsStep() override { note("physics"); }
    void afterFrame() override { note("after"); }
    void whenDestroyed() override { note("destroyed"); }
};

class FrameScheduleTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.clock().fixedDeltaTime = kFrame;  // one physics step per frame
        probe.journal = &journal;
    }

    Actor& actor(const std::string& label) {
        Actor& a = world.createObject(label).addComponent<Actor>();
        a.journal = &journal;
        a.label = label;
        return a;
    }
    // Returns a copy, so a test can keep one frame's journal while stepping the next.
    Journal frame() {
        journal.clear();
        world.step(kFrame);
        return journal;
    }
    // Writes through the fixture from inside a coroutine, so the fixture has to outlive the wait.
    // The split into two lines shows which frame each half runs in.
    DetachedTask waitOnce() {
        journal.push_back("wait begins");
        co_await waitSeconds(0.0f);
        journal.push_back("wait resumes");
    }

    static constexpr float kFrame = 0.02f;
    Journal journal;  // before the world: its teardown still writes here
    World world;
    // Needs the world above it to be built first. Created here, before a test asks for Tweens or
    // Tasks, the probe comes ahead of them in a phase they share.
    PhaseProbe& probe = world.system<PhaseProbe>();
};

TEST_F(FrameScheduleTest, OneFrameRunsEveryPhaseInTheWrittenOrder) {
    world.system<Tweens>().animate<float>(nullptr, [] { return 0.0f; }, [this](float) { journal.push_back("tween"); },
                                          1.0f, 100.0f);
    Actor& first = actor("A");
    first.onStep = [this](Actor&, const char* step) {
        // Made during the start walk: it starts in the next frame's walk, not this one.
        if (std::string(step) == "start") actor("B");
        // Begun in the frame calls: due at once, yet it resumes in the next frame, not this frame's
        // ResumedWaits that comes after.
        if (std::string(step) == "frame" && world.clock().frameCount == 1) world.system<Tasks>().run(waitOnce());
    };

    EXPECT_EQ(frame(), (Journal{
                           "system Input",
                           "system PhysicsStep",  // nobody has started, so no component's physics step
                           "system PointerDelivery",
                           "A start",
                           "system Start",
                           "A frame",
                           "wait begins",
                           "system FrameCalls",
                           "system ResumedWaits",
                           "system Tweens",  // the probe was made before the tween system
                           "tween",
                           "system Animation",
                           "A after",
                           "system AfterFrameCalls",
                           "system Destruction",
                           "system SceneLoad",
                       }));

    // B asks for its own destruction in its last call of the frame. The request does not remove it
    // on the spot: the walk finishes, and B destroyed follows in the Destruction phase of the same
    // frame.
    world.findObject("B")->component<Actor>()->onStep = [this](Actor& b, const char* step) {
        if (std::string(step) == "after") world.destroy(b.object());
    };
    // A has a physics line and B has none, because physics comes before Start and B starts only
    // later in this frame. From then on B gets its frame and after calls like A.
    EXPECT_EQ(frame(), (Journal{
                           "system Input",
                           "A physics",
                           "system PhysicsStep",
                           "system PointerDelivery",
                           "B start",
                           "system Start",
                           "A frame",
                           "B frame",
                           "system FrameCalls",
                           "system ResumedWaits",
                           "wait resumes",  // the Tasks system was made after the probe
                           "system Tweens",
                           "tween",  // waits resume before tweens advance
                           "system Animation",
                           "A after",
                           "B after",
                           "system AfterFrameCalls",
                           "B destroyed",  // the world's part of a phase comes before the systems'
                           "system Destruction",
                           "system SceneLoad",
                       }));
}

TEST_F(FrameScheduleTest, PhysicsStepsRepeatPerFixedStepAndSystemsMadeInAWalkWaitForTheNext) {
    actor("A");
    frame();  // A starts
    // Two fixed steps of 0.01 s now fit into a 0.02 s frame. Each one runs the components' physics
    // calls and then the systems', so the pair repeats as a whole.
    world.clock().fixedDeltaTime = kFrame / 2.0f;
    LateProbe* late = nullptr;
    probe.onPhase = [&](FramePhase phase) {
        // The second condition keeps the hook from acting again in the third frame, once the
        // system exists.
        if (phase != FramePhase::Animation || late) return;
        // Made during the walk of the very phase it declares, the case where a walk that followed
        // additions would call it at once.
        late = &world.system<LateProbe>();
        late->journal = &journal;
    };
    const Journal second = frame();
    const Journal expectedStart{"system Input", "A physics", "system PhysicsStep", "A physics", "system PhysicsStep",
                                "system PointerDelivery"};
    ASSERT_GE(second.size(), expectedStart.size());
    // Only the opening of the frame is compared; the rest of the order is covered by the test
    // above.
    EXPECT_EQ(Journal(second.begin(), second.begin() + static_cast<long>(expectedStart.size())), expectedStart);
    EXPECT_EQ(std::count(second.begin(), second.end(), "late system Animation"), 0);
    const Journal third = frame();
    const auto animation = std::find(third.begin(), third.end(), "system Animation");
    // Stops the test here if the line is absent, because the next check looks one entry past it.
    ASSERT_NE(animation, third.end());
    EXPECT_EQ(*(animation + 1), "late system Animation") << "systems of a phase run in the order they were made";
}

TEST(FrameSchedule, ASystemRunsOnlyInThePhasesItDeclares) {
    World world;
    LateProbe& only = world.system<LateProbe>();
    Journal journal;
    only.journal = &journal;
    world.step(0.02f);
    world.step(0.02f);
    // One entry per frame over two whole frames shows that no other phase called the system.
    EXPECT_EQ(journal, (Journal{"late system Animation", "late system Animation"}));
}

} // namespace
} // namespace pw
