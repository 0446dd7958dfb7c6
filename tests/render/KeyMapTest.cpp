/*
 * Checks keyFromGlfw against a table of GLFW key codes, some with an engine key and some with
 * none.
 */
#include "app/desktop/KeyMap.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

namespace pw::app {
namespace {

TEST(KeyMap, RangesAndSingleKeysLandOnTheirEngineKeys) {
    const struct {
        int glfw;
        // Empty where no engine key may come back: F12 maps but F13, the next GLFW code, must not,
        // which catches a range running one key too far.
        std::optional<pw::Key> engine;
    } cases[] = {
        {GLFW_KEY_A, pw::Key::A},          {GLFW_KEY_L, pw::Key::L},           {GLFW_KEY_W, pw::Key::W},
        {GLFW_KEY_Z, pw::Key::Z},          {GLFW_KEY_0, pw::Key::Digit0},      {GLFW_KEY_9, pw::Key::Digit9},
        {GLFW_KEY_F1, pw::Key::F1},        {GLFW_KEY_F12, pw::Key::F12},       {GLFW_KEY_ESCAPE, pw::Key::Escape},
        {GLFW_KEY_KP_ENTER, pw::Key::Enter}, {GLFW_KEY_RIGHT_ALT, pw::Key::RightAlt},
        {GLFW_KEY_F13, std::nullopt},      {GLFW_KEY_UNKNOWN, std::nullopt},   {GLFW_KEY_GRAVE_ACCENT, std::nullopt},
    };
    // A mismatch doesn't end the loop, so the printed code tells the failing rows apart.
    for (const auto& c : cases) EXPECT_EQ(keyFromGlfw(c.glfw), c.engine) << "GLFW key " << c.glfw;
}

} // namespace
} // namespace pw::app
