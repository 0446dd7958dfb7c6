/*
 * Checks that EnableConfetti does nothing while no effect is assigned, and that with one assigned
 * it activates the effect's object and starts it playing, without logging in either case.
 */
#include "game/gameplay/CameraFollow.h"

#include "engine/render/ParticleEffect.h"
#include "tests/game/story/StoryStage.h"

#include <gtest/gtest.h>

namespace story_test {
namespace {

using GameAssets::Scripts::GameManager::CameraFollow;

class CameraFollowTest : public StoryStage {};

TEST_F(CameraFollowTest, EnableConfettiSwitchesTheEffectOnAndPlaysItOrDoesNothingWithoutOne) {
    pw::SceneObject& fxObject = make("Confetti");
    auto& fx = fxObject.addComponent<pw::ParticleEffect>();
    // Switched off so that activating the object cannot start the effect by itself: isPlaying must
    // come from EnableConfetti.
    fx.playOnStart = false;
    fxObject.setOwnActive(false);
    auto& follow = make("CameraFollow").addComponent<CameraFollow>();
    pw::Log::clear();
    EXPECT_EQ(CameraFollow::Instance(*world), &follow);
    follow.EnableConfetti();  // no effect set
    EXPECT_FALSE(fxObject.ownActive());
    follow.confettiFx = fx;
    follow.EnableConfetti();
    EXPECT_TRUE(fxObject.ownActive());
    EXPECT_TRUE(fx.isPlaying());
    EXPECT_TRUE(pw::Log::lines().empty());
}

} // namespace
} // namespace story_test
