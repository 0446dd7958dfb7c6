/*
 * Runs a screen transition on an image and follows its _Progress value frame by frame until it
 * reaches 1.1. The fixture's start() hands over two actions that store the frame count when they
 * run, so the tests can tell "inside the call" from "some frames later". Progress lives in the
 * image's material and outlasts a transition, which is why a test can set it beforehand and why a
 * second run finds it finished.
 */
#include "game/ui/UIHelper.h"

#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiImage.h"
#include "tests/support/Frame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>

namespace {

using GameAssets::Scripts::GameHelper::UIHelper;

using pw::test::FRAME;

// An image with a transition material, and the frames on which the two actions ran (0 is "inside
// the call", before any frame).
class SceneTransitionTest : public ::testing::Test {
protected:
    void SetUp() override {
        image = &world.createObject("Cover").addComponent<pw::UiImage>();
        image->material = std::make_shared<pw::Material>("Transition");
        picture = std::make_shared<pw::Sprite>(std::make_shared<pw::Texture>());
    }
    void start(float lerpSpeed) {
        // Clears what an earlier run stored, so a value found afterwards comes from this call.
        started.reset();
        completed.reset();
        UIHelper::SceneTransition(
            *image, picture, lerpSpeed, [this] { started = world.clock().frameCount; },
            [this] { completed = world.clock().frameCount; });
    }
    float progress() const { return image->material->getFloat("_Progress"); }

    pw::World world;
    pw::UiImage* image = nullptr;
    std::shared_ptr<pw::Sprite> picture;
    std::optional<std::uint64_t> started;
    std::optional<std::uint64_t> completed;
};

TEST_F(SceneTransitionTest, FromZeroAtSpeedOnePointOneItTakesAboutOneSecondAndEndsTheFrameAfterReaching) {
    start(1.1f);
    EXPECT_EQ(started, 0u) << "the start action runs inside the call";
    EXPECT_EQ(image->material->mainTexture(), picture->texture) << "the picture goes into the image's own material";
    EXPECT_FLOAT_EQ(progress(), 0.0f) << "the first step inside the call has no frame time yet";
    std::uint64_t reachedOn = 0;
    // The cap ends the loop if the end action never runs; the ASSERT after it then reports that.
    for (int i = 0; i < 200 && !completed; ++i) {
        world.step(FRAME);
        // Read after the step, so this is the first frame whose update left 1.1 behind; 0 stands
        // for "not reached yet".
        if (progress() >= 1.1f && reachedOn == 0) reachedOn = world.clock().frameCount;
    }
    ASSERT_TRUE(completed.has_value());
    EXPECT_EQ(progress(), 1.1f) << "driven to 1.1 exactly, never past it";
    EXPECT_EQ(*completed, reachedOn + 1) << "the end action runs on the frame after 1.1 was written";
    EXPECT_NEAR(static_cast<float>(*completed) * FRAME, 1.0f, 3 * FRAME);
}

TEST_F(SceneTransitionTest, ASecondTransitionOnTheSameMaterialEndsInsideTheCall) {
    start(1.1f);
    for (int i = 0; i < 200 && !completed; ++i) world.step(FRAME);
    ASSERT_TRUE(completed.has_value());
    const std::uint64_t frame = world.clock().frameCount;
    start(1.1f);
    EXPECT_EQ(started, frame);
    EXPECT_EQ(completed, frame) << "nothing resets the progress, so no frame is waited";
}

TEST_F(SceneTransitionTest, AtSpeedZeroItNeverEnds) {
    image->material->setFloat("_Progress", 0.4f);
    // 0.4 is short of 1.1 and a speed of zero adds nothing, so the transition waits for good.
    start(0.0f);
    for (int i = 0; i < 600; ++i) world.step(FRAME);
    EXPECT_TRUE(started.has_value());
    EXPECT_FALSE(completed.has_value());
    EXPECT_EQ(progress(), 0.4f);
}

TEST_F(SceneTransitionTest, ItGoesOnFromWhereTheProgressStands) {
    image->material->setFloat("_Progress", 0.55f);
    start(1.1f);
    int frames = 0;
    for (; frames < 200 && !completed; ++frames) world.step(FRAME);
    // Half the way is left: (1.1 - 0.55) / 1.1 = 0.5 seconds, with three frames of slack.
    EXPECT_NEAR(static_cast<float>(frames) * FRAME, 0.5f, 3 * FRAME);
}

} // namespace
