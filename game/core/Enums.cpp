/*
 * Finds an enumerator's name by scanning its EnumNames table from the front, and gives "?" for a
 * value the table lacks.
 */
#include "game/core/Enums.h"

namespace GameAssets::Scripts::General {
namespace {

template <class E>
std::string_view nameFrom(E value) {
    for (const auto& [name, v] : pw::EnumNames<E>::values) {
        if (v == value) return name;
    }
    return "?";
}

} // namespace

std::string_view NameOf(GameState state) { return nameFrom(state); }
std::string_view NameOf(UIType type) { return nameFrom(type); }

} // namespace GameAssets::Scripts::General
