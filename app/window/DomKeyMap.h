#pragma once
// The page's key names (KeyboardEvent.code, the key's place on the keyboard whatever its layout
// prints on it) in the engine's terms: the keys the game and its debug shortcuts read.

#include "engine/core/Input.h"

#include <optional>
#include <string_view>

namespace pw::app {

/// The engine key for a KeyboardEvent.code, or nothing for keys the engine does not know.
std::optional<pw::Key> keyFromDomCode(std::string_view code);
bool isFunctionKey(pw::Key key);

} // namespace pw::app
