/*
 * Translates GLFW key codes into engine keys: letters, digits and function keys by arithmetic on
 * consecutive runs, the other known keys by a linear search of a small table. A code found in
 * neither gives an empty result.
 */
#include "app/desktop/KeyMap.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <array>
#include <utility>

namespace pw::app {
namespace {

// Holds only while the engine's enum keeps each run unbroken and in GLFW's order: GLFW_KEY_C is 2
// past GLFW_KEY_A and so gives the value 2 past pw::Key::A. A key inserted inside a run would
// shift all those after it.
pw::Key offset(pw::Key first, int by) { return static_cast<pw::Key>(static_cast<int>(first) + by); }

// Both Enter keys share one engine key, while left and right modifiers stay apart. The size must
// match the list: too small does not compile, and too large adds entries with code 0.
constexpr std::array<std::pair<int, pw::Key>, 17> SINGLE_KEYS{{
    {GLFW_KEY_SPACE, pw::Key::Space},         {GLFW_KEY_ESCAPE, pw::Key::Escape},
    {GLFW_KEY_ENTER, pw::Key::Enter},         {GLFW_KEY_KP_ENTER, pw::Key::Enter},
    {GLFW_KEY_TAB, pw::Key::Tab},             {GLFW_KEY_BACKSPACE, pw::Key::Backspace},
    {GLFW_KEY_DELETE, pw::Key::Delete},       {GLFW_KEY_UP, pw::Key::Up},
    {GLFW_KEY_DOWN, pw::Key::Down},           {GLFW_KEY_LEFT, pw::Key::Left},
    {GLFW_KEY_RIGHT, pw::Key::Right},         {GLFW_KEY_LEFT_SHIFT, pw::Key::LeftShift},
    {GLFW_KEY_RIGHT_SHIFT, pw::Key::RightShift}, {GLFW_KEY_LEFT_CONTROL, pw::Key::LeftControl},
    {GLFW_KEY_RIGHT_CONTROL, pw::Key::RightControl}, {GLFW_KEY_LEFT_ALT, pw::Key::LeftAlt},
    {GLFW_KEY_RIGHT_ALT, pw::Key::RightAlt},
}};

} // namespace

std::optional<pw::Key> keyFromGlfw(int glfwKey) {
    // GLFW numbers letters, digits and function keys consecutively, as the engine does.
    if (glfwKey >= GLFW_KEY_A && glfwKey <= GLFW_KEY_Z) return offset(pw::Key::A, glfwKey - GLFW_KEY_A);
    if (glfwKey >= GLFW_KEY_0 && glfwKey <= GLFW_KEY_9) return offset(pw::Key::Digit0, glfwKey - GLFW_KEY_0);
    // The run ends at F12; higher function keys fall through to the table and come back empty.
    if (glfwKey >= GLFW_KEY_F1 && glfwKey <= GLFW_KEY_F12) return offset(pw::Key::F1, glfwKey - GLFW_KEY_F1);
    for (const auto& [code, key] : SINGLE_KEYS) {
        if (code == glfwKey) return key;
    }
    return std::nullopt;
}

} // namespace pw::app
