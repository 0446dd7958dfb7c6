#include "engine/ui/ImageTweens.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/UiImage.h"

#include <gtest/gtest.h>

namespace pw {
namespace {

TEST(ImageTweensTest, ImageTweensDriveTheImageAndStopWithIt) {
    World world;
    Tweens& tweens = world.system<Tweens>();
    SceneObject& bar = world.createObject("Bar");
    UiImage& image = bar.addComponent<UiImage>();
    image.setFillAmount(0.0f);
    tweenFillAmount(tweens, image, 0.8f, 0.5f).setEase(Ease::Linear);
    tweenFade(tweens, image, 0.0f, 1.0f).setEase(Ease::Linear);
    world.step(0.25f);
    EXPECT_NEAR(image.fillAmount(), 0.4f, 1e-5f);
    EXPECT_NEAR(image.color.a, 0.75f, 1e-5f);
    bar.destroy();
    world.step(0.25f);  // destroyed at the end of this frame; the next updates must not touch it
    world.step(0.25f);
    EXPECT_EQ(tweens.aliveCount(), 0u);
}

} // namespace
} // namespace pw
