#pragma once
// GLFW's key codes in the engine's terms: the keys the game and its debug shortcuts read.

#include "engine/core/Input.h"

#include <optional>

namespace pw::app {

/// The engine key for a GLFW key code, or nothing for keys the engine does not know.
std::optional<pw::Key> keyFromGlfw(int glfwKey);

} // namespace pw::app
