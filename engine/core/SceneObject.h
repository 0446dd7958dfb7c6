#pragma once
// A scene object: a name, an own on/off switch, a layer, a tag, a transform, its components and its
// children. The scene owns root objects; an object owns its components and children. Everything
// else holds `Ref`s. Objects are made and destroyed through the world, which runs the lifecycle.

#include "engine/core/ChildList.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pw {

class Component;
class Scene;
class World;

class SceneObject final : public Tracked {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject() override;

    World& world() const { return _world; }
    Scene* scene() const { return _scene; }
    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }

    const std::string& name() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }
    int layer() const { return _layer; }
    void setLayer(int layer);
    const std::string& tag() const { return _tag; }
    void setTag(std::string tag) { _tag = std::move(tag); }
    bool hasTag(std::string_view tag) const { return _tag == tag; }

    /// The own switch; an object is active when it and all its ancestors are switched on.
    bool ownActive() const { return _ownActive; }
    bool active() const { return _activeInHierarchy; }
    /// Switches the object on or off, running the enable and disable steps (and the creation step
    /// of components that have not had it yet) of everything whose activity changes.
    void setOwnActive(bool on);

    /// Asks the world to destroy this object and its children at the end of the frame.
    void destroy();
    bool destroyRequested() const { return _destroyRequested; }

    /// "/"-separated names from the scene root down to this object.
    std::string path() const;

    // Components.
    template <class T, class... Args>
    T& addComponent(Args&&... args);
    template <class T>
    T* component() const;
    template <class T>
    std::vector<T*> components() const;
    /// First component of type T on this object or a descendant, depth first.
    template <class T>
    T* componentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> componentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* componentInParent() const;
    /// Adds a component made elsewhere (by a factory); runs its creation step if this object is active.
    Component& attachComponent(std::unique_ptr<Component> component);
    std::size_t componentCount() const { return _components.size(); }
    Component& componentAt(std::size_t index) const { return *_components[index]; }
    /// The ComponentKind bits of all its components together: a walk passes by an object without
    /// the kind it looks for without reading each component.
    std::uint8_t componentKinds() const { return _componentKinds; }

private:
    friend class Transform;
    friend class World;
    friend class Scene;
    friend class ChildList;

    /// Re-derives the kept "active in the hierarchy" flag from the own switch and the parent, and
    /// carries a change down the subtree.
    void refreshActiveInHierarchy();
    /// Gathers componentKinds again after a component was taken out.
    void refreshComponentKinds();

    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    World& _world;
    Scene* _scene = nullptr;
    SceneObject* _parent = nullptr;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _ownActive = true;
    bool _activeInHierarchy = true;
    bool _destroyRequested = false;
    bool _keptAcrossLoads = false;
    Transform _transform{*this};
    std::vector<std::unique_ptr<Component>> _components;
    std::uint8_t _componentKinds = 0;
    ChildList _children;
    std::size_t _slot = 0;  // where the object sits among its parent's children or its scene's roots
};

} // namespace pw

#include "engine/core/Component.h"

#include <cassert>

namespace pw {

// Asked in every walk of the tree: inline, now that the object is complete.
Transform* Transform::parent() const { return _owner._parent ? &_owner._parent->_transform : nullptr; }
std::size_t Transform::childCount() const { return _owner._children.size(); }
Transform& Transform::child(std::size_t index) const {
    assert(index < _owner._children.size() && "child index out of range");
    return _owner._children[index]._transform;
}
Transform& Component::transform() const { return _object->transform(); }
World& Component::world() const { return _object->world(); }

template <class T, class... Args>
T& SceneObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "addComponent needs a Component type");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    attachComponent(std::move(owned));
    return ref;
}

template <class T>
T* SceneObject::component() const {
    if constexpr (OwnsComponentKind<T>) {
        if ((_componentKinds & T::kKindBit) == 0) return nullptr;
    }
    for (const auto& c : _components) {
        if (auto* typed = componentAs<T>(c.get())) return typed;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::components() const {
    std::vector<T*> out;
    for (const auto& c : _components) {
        if (auto* typed = componentAs<T>(c.get())) out.push_back(typed);
    }
    return out;
}

template <class T>
void SceneObject::collectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !active()) return;
    for (const auto& c : _components) {
        if (auto* typed = componentAs<T>(c.get())) {
            out.push_back(typed);
            if (firstOnly) return;
        }
    }
    for (const auto& child : _children) {
        child->collectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* SceneObject::componentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    collectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> SceneObject::componentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    collectInChildren(found, includeInactive, false);
    return found;
}

template <class T>
T* SceneObject::componentInParent() const {
    for (const SceneObject* o = this; o; o = o->_parent) {
        if (T* c = o->component<T>()) return c;
    }
    return nullptr;
}

} // namespace pw
