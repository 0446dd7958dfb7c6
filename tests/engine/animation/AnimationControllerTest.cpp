/*
 * Checks how a controller chooses a state by an integer parameter, advances it with the world's
 * clock and poses the bones beneath its object, and how clips are read from JSON. The fixture
 * builds a small rig with two states; its tests step the world, then read the current state and
 * the bones' local transforms. A parameter change waits for the next step, while a direct play
 * acts at once. The log is shared by the whole program, so tests that silence its echo turn it on
 * again.
 */
#include "engine/animation/AnimationController.h"
#include "engine/animation/MotionComponents.h"

#include "engine/core/Instantiator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/Template.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace pw {
namespace {

// Parses a clip for the tests. EXPECT records a failed parse without leaving the function, so the
// caller then gets null rather than a clip.
std::shared_ptr<AnimationClip> clipOf(const char* json, const char* source) {
    auto clip = AnimationClip::fromJson(Json::parse(json), source);
    EXPECT_TRUE(clip.ok()) << (clip.ok() ? "" : clip.error());
    return clip.ok() ? clip.value() : nullptr;
}

// A rig Root/Hips/Head with an idle clip that does not loop and a looping wave.
class AnimationControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clear();
        // Far longer than the 4.25 seconds that the longest test steps through, so the time given
        // to step stays well inside one fixed step.
        world.clock().fixedDeltaTime = 10.0f;
        // Over its 2 seconds Head rises from y 1 to y 3 and turns from 0 to 90 degrees about y, so
        // at 1 second it stands at y 2 and 45 degrees.
        idle = clipOf(R"({"name": "Idle", "length": 2, "bones": [
            {"bone": "Head", "positions": [[0, 0, 1, 0], [2, 0, 3, 0]], "rotations": [[0, 0, 0, 0], [2, 0, 90, 0]]}]})",
                      "clips/idle.json");
        // Hips moves 4 units along x in one second. The clip has no name of its own; the tests
        // find it by the name of its state.
        wave = clipOf(R"({"length": 1, "looping": true, "bones": [{"bone": "Hips", "positions": [[0, 0, 0, 0], [1, 4, 0, 0]]}]})",
                      "clips/wave.json");
        // Each state gives its name, clip, parameter and the value that selects it. "State" is not
        // set here and Idle, with value 0, plays first. Wave's value 2 differs from its index 1,
        // so choosing by position would not pass.
        controller.states = {{"Idle", idle, "State", 0}, {"Wave", wave, "State", 2}};
    }
    void TearDown() override { Log::setEcho(true); }

    // The world must stay the first member: the references below are initialised from it in order
    // of declaration, and they point at objects it holds.
    World world;
    SceneObject& root = world.createObject("Root");
    SceneObject& hips = world.createObject("Hips", &root.transform());
    SceneObject& head = world.createObject("Head", &hips.transform());
    AnimationController& controller = root.addComponent<AnimationController>();
    std::shared_ptr<AnimationClip> idle;
    std::shared_ptr<AnimationClip> wave;
};

TEST_F(AnimationControllerTest, NormalisedTimePassesOneAfterTheClipsLength) {
    world.step(0.5f);
    AnimationStateInfo s = controller.currentState();
    EXPECT_EQ(s.name, "Idle");
    EXPECT_EQ(s.nameHash, AnimationController::hashOf("Idle"));
    // Time is counted in clip lengths: 0.5 of 2 seconds is 0.25. The later steps bring the total
    // to 1.5, 2.25 and 4.25 seconds, that is 0.75, 1.125 and 2.125.
    EXPECT_FLOAT_EQ(s.normalizedTime, 0.25f);
    ASSERT_EQ(controller.currentClips().size(), 1u);
    EXPECT_EQ(controller.currentClips()[0].clip, idle.get());
    EXPECT_EQ(controller.currentClips()[0].length, 2.0f);
    world.step(1.0f);
    EXPECT_LT(controller.currentState().normalizedTime, 1.0f);
    world.step(0.75f);
    EXPECT_GT(controller.currentState().normalizedTime, 1.0f);
    world.step(2.0f);
    EXPECT_FLOAT_EQ(controller.currentState().normalizedTime, 2.125f) << "keeps growing while the state goes on";
}

TEST_F(AnimationControllerTest, ClipMovesItsBonesAndHoldsTheLastPoseWhenNotLooping) {
    world.step(1.0f);
    EXPECT_TRUE(Vec3::approxEqual(head.transform().localPosition(), {0.0f, 2.0f, 0.0f}));
    EXPECT_TRUE(Quat::approxEqual(head.transform().localRotation(), Quat::euler(0.0f, 45.0f, 0.0f), 1e-5f));
    world.step(3.0f);
    // Four seconds in, twice the clip's length, Head keeps the last key's y 3 instead of wrapping
    // to the start.
    EXPECT_TRUE(Vec3::approxEqual(head.transform().localPosition(), {0.0f, 3.0f, 0.0f}));
}

TEST_F(AnimationControllerTest, ParameterSelectsTheStateAtTheNextAdvanceAndLoopingWraps) {
    world.step(0.5f);
    controller.setInteger("State", 2);
    // Setting the parameter only stores it; the state changes during the next step.
    EXPECT_EQ(controller.currentState().name, "Idle");
    world.step(0.25f);
    EXPECT_EQ(controller.currentState().name, "Wave");
    // The step that enters Wave also counts in full: 0.25 seconds of a 1 second clip.
    EXPECT_FLOAT_EQ(controller.currentState().normalizedTime, 0.25f);
    world.step(1.0f);
    EXPECT_FLOAT_EQ(controller.currentState().normalizedTime, 1.25f);
    // At 1.25 the looping clip is 0.25 into its second pass, and a quarter of the way from x 0 to
    // x 4 is 1.
    EXPECT_TRUE(Vec3::approxEqual(hips.transform().localPosition(), {1.0f, 0.0f, 0.0f})) << "second pass, a quarter in";
    controller.setInteger("State", 2);
    world.step(0.25f);
    // A restart would have given 0.25 here instead of 1.25 + 0.25.
    EXPECT_FLOAT_EQ(controller.currentState().normalizedTime, 1.5f) << "the same value does not restart";
}

TEST_F(AnimationControllerTest, PlayByHashRestartsAndBadRequestsAreLoggedAndIgnored) {
    world.step(1.0f);
    // No step follows, so play has to take effect at once. Layer -1 is accepted as well as layer
    // 0, and the last argument is the starting point in clip lengths.
    controller.play(AnimationController::hashOf("Idle"), -1, 0.0f);
    EXPECT_EQ(controller.currentState().normalizedTime, 0.0f);
    controller.play(AnimationController::hashOf("Wave"), 0, 0.5f);
    EXPECT_EQ(controller.currentState().name, "Wave");
    EXPECT_EQ(controller.currentState().normalizedTime, 0.5f);
    // An unknown hash, a layer that does not exist and an unknown parameter must each leave Wave
    // playing and write one message. SetUp cleared the log, so the messages found below come from
    // this test.
    controller.play(AnimationController::hashOf("Run"));
    controller.play(AnimationController::hashOf("Idle"), 3);
    controller.setInteger("Speed", 1);
    EXPECT_EQ(controller.currentState().name, "Wave");
    EXPECT_TRUE(Log::contains("animation: [Root] no state with hash"));
    EXPECT_TRUE(Log::contains("animation: [Root] no layer 3"));
    EXPECT_TRUE(Log::contains("animation: [Root] no parameter \"Speed\""));
}

TEST_F(AnimationControllerTest, SwitchedOffControllerDoesNotAdvance) {
    world.step(0.5f);
    controller.setEnabled(false);
    world.step(1.0f);
    // The second that passed while switched off is not made up later: 0.5 seconds before and 0.5
    // after make 1 of 2 seconds, which is 0.5.
    EXPECT_FLOAT_EQ(controller.currentState().normalizedTime, 0.25f);
    controller.setEnabled(true);
    world.step(0.5f);
    EXPECT_FLOAT_EQ(controller.currentState().normalizedTime, 0.5f);
}

TEST_F(AnimationControllerTest, NamedOperationsBindByNameAndTypes) {
    const auto& table = AnimationController::operations();
    // bind looks an operation up by name and argument types and checks the result type. What it
    // gives is called with the controller first; for the two state names the integer is a layer.
    auto current = table.bind<std::int32_t, std::string>("GetCurrentStateName");
    auto next = table.bind<std::int32_t, std::string>("GetNextStateName");
    auto resolve = table.bind<std::int32_t, std::string>("ResolveHash");
    ASSERT_TRUE(current.ok() && next.ok() && resolve.ok());
    world.step(0.1f);
    controller.setInteger("State", 2);
    EXPECT_EQ((*current)(controller, 0), "Idle");
    EXPECT_EQ((*next)(controller, 0), "Wave") << "the state the pending change will enter";
    EXPECT_EQ((*resolve)(controller, AnimationController::hashOf("Wave")), "Wave");
    // A hash of no state gives an empty text, not an error. The same goes below for a next state
    // when no change is pending, and for a layer that does not exist.
    EXPECT_EQ((*resolve)(controller, 12345), "");
    world.step(0.1f);
    EXPECT_EQ((*current)(controller, 0), "Wave");
    EXPECT_EQ((*next)(controller, 0), "");
    EXPECT_EQ((*current)(controller, 1), "");

    auto missing = table.bind<std::int32_t, std::string>("GetStateName");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error(), "operations: [pw::AnimationController.GetStateName(int32)] no such operation");
    // Argument types belong to the lookup, so a wrong one reads "no such operation"; a wrong
    // result type is found only after the lookup succeeds and has its own message.
    auto wrongResult = table.bind<std::int32_t, float>("ResolveHash");
    ASSERT_FALSE(wrongResult.ok());
    EXPECT_EQ(wrongResult.error(), "operations: [pw::AnimationController.ResolveHash(int32)] gives string, not float");
    EXPECT_EQ(AnimationController::Operations::resultTypeName(), "string");
    auto wrongArgument = table.bind<float, std::string>("ResolveHash");
    ASSERT_FALSE(wrongArgument.ok());
    EXPECT_EQ(wrongArgument.error(), "operations: [pw::AnimationController.ResolveHash(float)] no such operation");
}

TEST(AnimationHashTest, IsTheFnv1aOfTheName) {
    // The hash of an empty name is the 32-bit FNV-1a starting value. It lies above the largest
    // signed 32-bit number, so the cast turns it into -2128831035; hashes here may be negative.
    EXPECT_EQ(AnimationController::hashOf(""), static_cast<std::int32_t>(2166136261u));
    EXPECT_EQ(AnimationController::hashOf("a"), static_cast<std::int32_t>(0xe40c292cu));
    EXPECT_EQ(AnimationController::hashOf("foobar"), static_cast<std::int32_t>(0xbf9cf968u));
}

TEST(AnimationClipFileTest, BadFilesNameTheSourceAndField) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each file has one fault, and the message must match in full. Bones and keys count from 0: in
    // the last case "[1]" is the second key, whose time 0.5 comes after 1.
    const Case cases[] = {
        {R"({"length": 0})", R"(assets: [clips/bad.json, field "length"] expected a number of seconds more than 0)"},
        {R"({"speed": 1})", R"(assets: [clips/bad.json, field "speed"] unknown member)"},
        {R"({"bones": [{"bone": "A", "positions": [[0, 1, 2]]}]})",
         R"(assets: [clips/bad.json, field "bones[0].positions"] [0]: expected [time, x, y, z])"},
        {R"({"bones": [{"bone": "A", "rotations": [[1, 0, 0, 0], [0.5, 0, 0, 0]]}]})",
         R"(assets: [clips/bad.json, field "bones[0].rotations"] [1]: key times must be zero or more and ascending)"},
    };
    for (const Case& c : cases) {
        auto clip = AnimationClip::fromJson(Json::parse(c.json), "clips/bad.json");
        ASSERT_FALSE(clip.ok()) << c.json;
        EXPECT_EQ(clip.error(), c.message);
    }
    // An empty object is a valid clip. Its name comes from the file name without folder and
    // without either ending, so "talk.clip.json" gives "talk".
    auto named = AnimationClip::fromJson(Json::parse("{}"), "clips/talk.clip.json");
    ASSERT_TRUE(named.ok());
    EXPECT_EQ(named.value()->name, "talk");
}

TEST(MotionComponentsTest, ControllerIsBuiltFromATemplateWithItsStatesAndClips) {
    Log::setEcho(false);
    // The component type must be registered before the template below can be built by name.
    registerMotionComponents();
    World world;
    // The clip is put in the asset store under its path, so the template's reference resolves
    // without a file.
    world.assets().add("clips/talk.json", clipOf(R"({"length": 2})", "clips/talk.json"));
    Template t;
    t.root.name = "Npc";
    // The parameter starts at 1, the value of the second state, so Talk plays from the first step:
    // 0.5 of 2 seconds is 0.25.
    t.root.with("AnimationController",
                {{"parameters", {{{"name", "State"}, {"value", 1}}}},
                 {"states", {{{"name", "Idle"}, {"clip", nullptr}, {"value", 0}},
                             {{"name", "Talk"}, {"clip", "clips/talk.json"}, {"parameter", "State"}, {"value", 1}}}}});
    auto built = instantiate(world, t);
    ASSERT_TRUE(built.ok()) << built.error();
    auto* c = built.value()->component<AnimationController>();
    ASSERT_NE(c, nullptr);
    world.step(0.5f);
    EXPECT_EQ(c->currentState().name, "Talk");
    EXPECT_FLOAT_EQ(c->currentState().normalizedTime, 0.25f);

    (*t.root.components[0].fields)["states"][1]["clip"] = "clips/none.json";
    // The second state now names a clip the store does not hold. The build fails as a whole, and
    // its error names the field, rather than giving a controller with an empty state.
    auto bad = instantiate(world, t);
    ASSERT_FALSE(bad.ok());
    EXPECT_NE(bad.error().find("states"), std::string::npos) << bad.error();
    Log::setEcho(true);
}

} // namespace
} // namespace pw
