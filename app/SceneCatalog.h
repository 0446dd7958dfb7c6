// The scenes the program can start with `--scene NAME`: the game itself and the stand-alone helper
// scenes, each a file under assets/scenes/. `--scenes` prints this list.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pw::app {

struct SceneEntry {
    /// What the player types after --scene.
    std::string_view name;
    /// The scene file's name inside assets/scenes/, without ".json".
    std::string_view file;
    std::string_view description;
};

std::span<const SceneEntry> sceneCatalog();
/// The entry of that name, or none.
std::optional<SceneEntry> findScene(std::string_view name);
/// One line per scene, "  name  description", each ending in a newline.
std::string sceneListText();

} // namespace pw::app
