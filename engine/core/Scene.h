#pragma once
// A loaded scene: a name and the root objects it owns, in order. The world holds the active scene
// and one more scene for the objects kept across scene loads.

#include "engine/core/ChildList.h"

#include <cstddef>
#include <string>

namespace pw {

class SceneObject;

class Scene {
public:
    explicit Scene(std::string name) : _name(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    std::size_t rootCount() const { return _roots.size(); }
    SceneObject& root(std::size_t index) const { return _roots[index]; }

private:
    friend class World;
    friend class Transform;

    std::string _name;
    ChildList _roots;
};

} // namespace pw
