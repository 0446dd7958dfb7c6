/*
 * Holds the fixed table of scenes and answers from it, by exact name or as aligned help text.
 */
#include "app/SceneCatalog.h"

#include <array>

namespace pw::app {
namespace {

// The order here is the order in which sceneListText prints the scenes.
constexpr std::array<SceneEntry, 5> SCENES{{
    {"game", "Game", "the posing game (the default)"},
    {"parabola", "Parabola", "an object flies a chain of arcs along its drawn path; tap to restart it"},
    {"bodies", "Bodies", "bodies spawned inside a box; hold on the ground and they steer to the pointer"},
    {"lines", "Lines", "two segments with draggable ends, red while apart, blue while they cross"},
    {"runner", "Runner", "an endless track; hold to speed up, let go to slow down"},
}};

} // namespace

std::span<const SceneEntry> sceneCatalog() { return SCENES; }

std::optional<SceneEntry> findScene(std::string_view name) {
    for (const SceneEntry& entry : SCENES) {
        if (entry.name == name) return entry;
    }
    return std::nullopt;
}

std::string sceneListText() {
    std::string text;
    for (const SceneEntry& entry : SCENES) {
        std::string name(entry.name);
        // Pads to ten columns so the descriptions line up: "game" gains six spaces. resize would
        // cut a longer name, so names must stay under ten characters.
        name.resize(10, ' ');
        text += "  " + name + std::string(entry.description) + "\n";
    }
    return text;
}

} // namespace pw::app
