/*
 * Turns each frame's pointer state into press, drag and release calls. A press asks the layers
 * first, in the order they were added, and turns to the nearest live circle under the pointer when
 * no layer takes it. The layers asked and the receivers on the circle's object are remembered, and
 * drags and the release go to them wherever the pointer moves. Callbacks may change the
 * registrations, so the loops run over copies and layers are checked again before each call.
 */
#include "engine/input/PointerDelivery.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/PointerLayer.h"
#include "engine/input/PointerReceiver.h"
#include "engine/input/PointerCircle.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace pw {

void PointerDelivery::runPhase(World& world, FramePhase) {
    const Input& input = world.input();
    const Vec2 at = input.pointerPosition();
    // Edges fed within one frame: a release and a new press leave the pointer down (old press ends,
    // new one drags); a press and its release leave it up (press, then release, no drag).
    if (input.pointerWentDown()) {
        // The old press must end first, since press() clears the lists that say who is owed a
        // release.
        if (_pressing) release(at);
        press(world, at);
    }
    if (!_pressing) return;
    if (input.pointerHeld()) {
        drag(at);
    } else if (input.pointerWentUp()) {
        release(at);
    }
}

void PointerDelivery::press(World& world, Vec2 screen) {
    _pressing = true;
    _pressLayers.clear();
    _receivers.clear();
    _pressedObject.reset();

    _dragLayers.assign(_layers.begin(), _layers.end());  // a layer may add or remove layers when asked
    for (PointerLayer* layer : _dragLayers) {
        if (!registered(layer)) continue;
        // Noted before it is asked, so a layer that declines still gets the later hold and release
        // calls; layers after the one that accepts get none.
        _pressLayers.push_back(layer);
        if (layer->pointerPressed(screen)) return;
    }

    PointerCircle* circle = circleAt(world, screen);
    if (!circle) return;
    SceneObject& target = circle->object();
    _pressedObject = target;
    for (std::size_t i = 0; i < target.componentCount(); ++i) {
        Component& c = target.componentAt(i);
        if (c.live() && dynamic_cast<PointerReceiver*>(&c)) _receivers.emplace_back(c);
    }
    collectLiveReceivers(_dragReceivers);
    for (PointerReceiver* receiver : _dragReceivers) receiver->pointerPressed(screen);
}

// Runs every frame of a drag: the copies go to kept buffers, so a drag step allocates nothing.
void PointerDelivery::drag(Vec2 screen) {
    _dragLayers.assign(_pressLayers.begin(), _pressLayers.end());
    for (PointerLayer* layer : _dragLayers) {
        if (registered(layer)) layer->pointerHeld(screen);
    }
    // Gathered after the layers have run, so a receiver they switched off is left out of this
    // drag.
    collectLiveReceivers(_dragReceivers);
    for (PointerReceiver* receiver : _dragReceivers) receiver->pointerDragged(screen);
}

void PointerDelivery::release(Vec2 screen) {
    // The press state is emptied before anyone is called; the receivers are gathered ahead of the
    // clearing because they are read from _receivers.
    _pressing = false;
    const std::vector<PointerLayer*> layers = std::move(_pressLayers);
    const std::vector<PointerReceiver*> receivers = liveReceivers();
    _pressLayers.clear();
    _receivers.clear();
    _pressedObject.reset();
    for (PointerLayer* layer : layers) {
        if (registered(layer)) layer->pointerReleased(screen);
    }
    for (PointerReceiver* receiver : receivers) receiver->pointerReleased(screen);
}

PointerCircle* PointerDelivery::circleAt(World& world, Vec2 screen) {
    Camera* camera = Camera::main(world);
    if (!camera) {
        if (!_warnedNoCamera) Log::warning("pointer: [press] no main camera; world objects get no presses");
        _warnedNoCamera = true;
        return nullptr;
    }
    const Ray ray = camera->screenPointToRay({screen.x, screen.y, 0.0f});
    PointerCircle* topmost = nullptr;
    float nearest = 0.0f;
    for (const Ref<PointerCircle>& ref : _circles) {
        PointerCircle* circle = ref.get();
        float t = 0.0f;
        if (!circle || !circle->live() || !circle->hitBy(ray, t)) continue;
        // Only a strictly nearer hit replaces the current one: with distances 5, 3 and 3 the
        // second circle is chosen, so a tie goes to the one listed earlier.
        if (!topmost || t < nearest) {
            topmost = circle;
            nearest = t;
        }
    }
    return topmost;
}

std::vector<PointerReceiver*> PointerDelivery::liveReceivers() const {
    std::vector<PointerReceiver*> out;
    collectLiveReceivers(out);
    return out;
}

void PointerDelivery::collectLiveReceivers(std::vector<PointerReceiver*>& out) const {
    out.clear();
    for (const Ref<Component>& ref : _receivers) {
        Component* c = ref.get();
        // The cast cannot give null here, as press() stores only components that passed the same
        // cast.
        if (c && c->live()) out.push_back(dynamic_cast<PointerReceiver*>(c));
    }
}

bool PointerDelivery::registered(const PointerLayer* layer) const {
    return std::find(_layers.begin(), _layers.end(), layer) != _layers.end();
}

void PointerDelivery::addLayer(PointerLayer& layer) {
    if (!registered(&layer)) _layers.push_back(&layer);
}

void PointerDelivery::removeLayer(PointerLayer& layer) {
    // registered() turns false from here on, which makes a press, drag or release loop under way
    // skip the layer in its copy.
    std::erase(_layers, &layer);
    std::erase(_pressLayers, &layer);
}

void PointerDelivery::addCircle(PointerCircle& circle) {
    if (std::find(_circles.begin(), _circles.end(), &circle) == _circles.end()) _circles.emplace_back(circle);
}

void PointerDelivery::removeCircle(PointerCircle& circle) {
    // Entries whose circle is already gone are swept out along the way.
    std::erase_if(_circles, [&circle](const Ref<PointerCircle>& r) { return !r || r.get() == &circle; });
}

} // namespace pw
