// Haptics on the desktop: there is no vibrator, so every operation does nothing, and the first one
// says so in one log line.

#include "app/desktop/DesktopHaptics.h"
#include "engine/core/Log.h"
#include "game/audio/AndroidVibration.h"

#include <gtest/gtest.h>

namespace pw::app {
namespace {

using GameAssets::Scripts::GameManager::AndroidVibration;
using GameAssets::Scripts::General::VibrationType;

TEST(DesktopHapticsTest, EveryOperationDoesNothingAndTheFirstSaysSo) {
    pw::Log::setEcho(false);
    pw::Log::clear();
    const pw::HapticsPlatform platform = desktopHaptics();
    EXPECT_FALSE(platform.vibrator);
    ASSERT_TRUE(platform.operatingSystemDescription);
    EXPECT_FALSE(platform.operatingSystemDescription().empty());
    AndroidVibration haptics(platform);
    haptics.Vibrate();
    haptics.Haptic(VibrationType::Success);
    const std::int64_t pattern[] = {0, 20};
    haptics.AndroidVibrate(pattern, -1);
    haptics.AndroidCancelVibrations();
    ASSERT_EQ(pw::Log::lines().size(), 1u);
    EXPECT_EQ(pw::Log::lines().front().text, "haptics: [vibrator] none on this platform; vibrations do nothing");
    pw::Log::setEcho(true);
}

} // namespace
} // namespace pw::app
