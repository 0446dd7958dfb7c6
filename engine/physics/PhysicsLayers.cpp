/*
 * Keeps one table of layer names for the whole process and translates between names, indices and
 * masks. Lookups by name scan the table from layer 0 up, and mask() is built on index(). setName()
 * is the one way to change an entry, and it refuses the five built-in layers.
 */
#include "engine/physics/PhysicsLayers.h"

#include "engine/core/Log.h"

#include <array>

namespace pw {
namespace {

// The table is a function-local static filled on the first call, so a lookup made during another
// file's static initialisation still finds it ready.
std::array<std::string, PhysicsLayers::COUNT>& names() {
    static std::array<std::string, PhysicsLayers::COUNT> table = [] {
        std::array<std::string, PhysicsLayers::COUNT> t;
        t[PhysicsLayers::DEFAULT] = "Default";
        t[PhysicsLayers::TRANSPARENT_FX] = "TransparentFX";
        t[PhysicsLayers::IGNORE_RAYCAST] = "Ignore Raycast";
        t[PhysicsLayers::WATER] = "Water";
        t[PhysicsLayers::UI] = "UI";
        return t;
    }();
    return table;
}

bool fixedName(int layer) {
    return layer == PhysicsLayers::DEFAULT || layer == PhysicsLayers::TRANSPARENT_FX ||
           layer == PhysicsLayers::IGNORE_RAYCAST || layer == PhysicsLayers::WATER || layer == PhysicsLayers::UI;
}

} // namespace

std::string_view PhysicsLayers::name(int layer) {
    if (layer < 0 || layer >= COUNT) return {};
    return names()[static_cast<std::size_t>(layer)];
}

int PhysicsLayers::index(std::string_view layerName) {
    // Unnamed layers hold an empty string, so without this test an empty name would match the
    // first of them.
    if (layerName.empty()) return -1;
    for (int i = 0; i < COUNT; ++i) {
        // If two layers share a name, the lower index wins.
        if (names()[static_cast<std::size_t>(i)] == layerName) return i;
    }
    return -1;
}

std::uint32_t PhysicsLayers::mask(std::initializer_list<std::string_view> layerNames) {
    std::uint32_t result = 0;
    for (std::string_view n : layerNames) {
        const int i = index(n);
        if (i < 0) {
            Log::warning("physics: [layer " + std::string(n) + "] no layer has this name; left out of the mask");
            continue;
        }
        result |= bit(i);
    }
    return result;
}

bool PhysicsLayers::setName(int layer, std::string layerName) {
    if (layer < 0 || layer >= COUNT || fixedName(layer)) {
        Log::warning("physics: [layer " + std::to_string(layer) + "] cannot be renamed");
        return false;
    }
    names()[static_cast<std::size_t>(layer)] = std::move(layerName);
    return true;
}

} // namespace pw
