#pragma once
// The 32 layers a scene object can be on (SceneObject::layer) and the bit masks that physics queries
// take to choose which layers they see. Layers 0, 1, 2, 4 and 5 have fixed names; the project may
// name the others. A mask has bit n set when it includes layer n.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace pw {

class PhysicsLayers {
public:
    static constexpr int COUNT = 32;
    static constexpr int DEFAULT = 0;
    static constexpr int TRANSPARENT_FX = 1;
    static constexpr int IGNORE_RAYCAST = 2;
    static constexpr int WATER = 4;
    static constexpr int UI = 5;

    static constexpr std::uint32_t ALL = 0xFFFFFFFFu;
    /// What queries see unless told otherwise: every layer but "Ignore Raycast".
    static constexpr std::uint32_t DEFAULT_QUERY_MASK = ALL & ~(1u << IGNORE_RAYCAST);

    /// The mask of one layer; 0 for an index outside 0..31.
    static constexpr std::uint32_t bit(int layer) {
        return layer >= 0 && layer < COUNT ? (1u << static_cast<unsigned>(layer)) : 0u;
    }
    static constexpr bool includes(std::uint32_t mask, int layer) { return (mask & bit(layer)) != 0; }

    /// The layer's name; empty for an unnamed layer or an index outside 0..31.
    static std::string_view name(int layer);
    /// The index of the layer with that name, or -1.
    static int index(std::string_view name);
    /// The mask of the named layers; an unknown name is logged and left out.
    static std::uint32_t mask(std::initializer_list<std::string_view> names);
    /// Names one of the project's own layers. The fixed names cannot be changed: false, logged.
    static bool setName(int layer, std::string name);
};

} // namespace pw
