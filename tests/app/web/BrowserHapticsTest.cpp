/*
 * Follows the game's haptics through the browser platform to the page's navigator.vibrate call,
 * which is replaced by a recorder. The presence of that call decides whether there is a vibrator,
 * so each test sets it up before it asks for the platform.
 */
#include "app/web/BrowserHaptics.h"

#include "game/audio/AndroidVibration.h"

#include <emscripten/emscripten.h>
#include <gtest/gtest.h>

#include <string>

namespace pw::app {
namespace {

using GameAssets::Scripts::GameManager::AndroidVibration;
using GameAssets::Scripts::General::VibrationType;

// Node has no vibration call; the test gives it one that writes down what it is asked to play.
EM_JS(void, installRecordingVibrate, (), {
    globalThis.navigator = globalThis.navigator || {};
    globalThis.vibrations = [];
    globalThis.navigator.vibrate = (steps) => { globalThis.vibrations.push(JSON.stringify(steps)); return true; };
});
EM_JS(void, removeVibrate, (), {
    if (globalThis.navigator) delete globalThis.navigator.vibrate;
});
EM_JS(void, recordedVibrations, (char* out, int size), { stringToUTF8(globalThis.vibrations.join(' '), out, size); });

std::string recorded() {
    // Filled with zeros, and its size is passed along, so that longer text is cut to fit with its
    // terminator.
    char text[256] = {};
    recordedVibrations(text, sizeof text);
    return text;
}

TEST(BrowserHapticsTest, WithoutTheVibrationCallThereIsNoVibrator) {
    removeVibrate();
    const pw::HapticsPlatform platform = browserHaptics();
    EXPECT_EQ(platform.vibrator, nullptr);
    // The system description still has to parse without a vibrator, here to SDK version 26.
    EXPECT_EQ(AndroidVibration::ParseSdkVersion(platform.operatingSystemDescription()), 26);
}

TEST(BrowserHapticsTest, TheGamesHapticsReachThePageAsPulsePatterns) {
    installRecordingVibrate();
    AndroidVibration vibration(browserHaptics());
    vibration.Haptic(VibrationType::Success);
    vibration.Haptic(VibrationType::HeavyImpact);
    vibration.Vibrate();
    vibration.AndroidCancelVibrations();
    // Calls are recorded in order and joined by spaces. The three vibrations arrive as lists of
    // steps in which pulses and pauses alternate, starting with a pulse; the cancel arrives as a
    // plain 0.
    EXPECT_EQ(recorded(), "[20,20,80] [80] [40] 0");
    // The navigator object is global, so the recorder would otherwise stay for later tests.
    removeVibrate();
}

} // namespace
} // namespace pw::app
