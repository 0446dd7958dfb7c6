/*
 * Keeps an object's derived state in step with its tree: whether it is active under its parents,
 * and which component kinds it carries. Switching an object or attaching a component updates that
 * state first and only then calls the world or the component, so their callbacks see the new
 * values.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace pw {

SceneObject::SceneObject(World& world, std::string name) : _world(world), _name(std::move(name)) {}

SceneObject::~SceneObject() {
    // Children go first (with their components), then our own components, then the transform.
    _children.clear();
    _components.clear();
}

void SceneObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::warning("scene: [" + path() + "] layer " + std::to_string(layer) + " is outside 0..31; kept " +
                     std::to_string(_layer));
        return;
    }
    _layer = layer;
}

void SceneObject::refreshActiveInHierarchy() {
    const bool now = _ownActive && (!_parent || _parent->_activeInHierarchy);
    // An unchanged result ends the walk, since children depend on this value and their own flag
    // alone. A child switched off itself stays off when its parent comes on, and its subtree is
    // not visited.
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    _world.notePlayChange();
    for (const auto& child : _children) child->refreshActiveInHierarchy();
}

void SceneObject::refreshComponentKinds() {
    // Rebuilt from zero because a bit may be shared by several components and so cannot just be
    // cleared when one goes.
    _componentKinds = 0;
    for (const auto& c : _components) _componentKinds = static_cast<std::uint8_t>(_componentKinds | c->kindBits());
}

void SceneObject::setOwnActive(bool on) {
    if (_ownActive == on) return;
    const bool wasActive = active();
    _ownActive = on;
    refreshActiveInHierarchy();
    const bool nowActive = active();
    if (!wasActive && nowActive) _world.activateTree(*this);
    if (wasActive && !nowActive) _world.deactivateTree(*this);
}

void SceneObject::destroy() { _world.destroy(*this); }

std::string SceneObject::path() const {
    std::string p = _name;
    for (const SceneObject* o = _parent; o; o = o->_parent) p = o->_name + "/" + p;
    return p;
}

Component& SceneObject::attachComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c._object = this;
    _components.push_back(std::move(component));
    _componentKinds = static_cast<std::uint8_t>(_componentKinds | c.kindBits());
    _world.registerComponent(c);
    // In a batch the creation step is not run here.
    if (active() && !_world.inBatch() && !_destroyRequested) {
        c._created = true;
        c.whenCreated();
        // Asked again because `whenCreated` may have switched the object or component off, or had
        // the enable delivered already.
        if (c._enabled && !c._enableDelivered && active()) _world.deliverEnable(c);
    }
    return c;
}

} // namespace pw
