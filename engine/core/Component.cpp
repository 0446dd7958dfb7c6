/*
 * Passes a component's enable changes and destruction to the world of its object.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace pw {

Component::~Component() {
    if (_object) _object->world().release(*this);
}

bool Component::live() const { return _enabled && _object && _object->active(); }

void Component::setEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (!_object) return;
    World& w = _object->world();
    w.notePlayChange();
    if (!_created) return;
    // The delivered flag keeps whenEnabled and whenDisabled paired; switching on under an inactive
    // object delivers nothing here.
    if (enabled && _object->active() && !_enableDelivered) {
        w.deliverEnable(*this);
    } else if (!enabled && _enableDelivered) {
        w.deliverDisable(*this);
    }
}

void Component::destroy() {
    if (_object) _object->world().destroy(*this);
}

} // namespace pw
