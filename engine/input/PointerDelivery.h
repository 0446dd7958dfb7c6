#pragma once
// Takes the pointer's presses to the world: first to the pointer layers (the interface), in the order
// they were added; the first that blocks a press keeps it from the world. Otherwise the topmost live
// PointerCircle under the pointer (nearest the main camera along its ray) is pressed, and its
// object's live PointerReceivers get the press. Reach it with world.system<PointerDelivery>().
//
// Per frame, in the pointer-delivery phase: a press; then, while the pointer is down (the press frame
// included), a drag to the pressed receivers and a held call to the layers asked at the press; on the
// release, wherever the pointer is, a release to both. A receiver or layer gone mid-press gets no
// more calls; a layer added mid-press joins at the next press.

#include "engine/core/Handle.h"
#include "engine/core/WorldSystem.h"
#include "engine/math/Vec2.h"

#include <vector>

namespace pw {

class Component;
class PointerCircle;
class PointerLayer;
class PointerReceiver;
class SceneObject;

class PointerDelivery : public WorldSystem {
public:
    PhaseSet phases() const override { return {FramePhase::PointerDelivery}; }
    void runPhase(World& world, FramePhase phase) override;

    /// The layer must be removed before it is destroyed.
    void addLayer(PointerLayer& layer);
    void removeLayer(PointerLayer& layer);

    /// The topmost live circle under a screen point as the main camera sees it, or null.
    PointerCircle* circleAt(World& world, Vec2 screen);
    /// The object whose receivers got the current press, or null.
    SceneObject* pressedObject() const { return _pressedObject.get(); }

    // Kept up to date by the circles as they become live and stop being live.
    void addCircle(PointerCircle& circle);
    void removeCircle(PointerCircle& circle);

private:
    void press(World& world, Vec2 screen);
    void drag(Vec2 screen);
    void release(Vec2 screen);
    bool registered(const PointerLayer* layer) const;
    std::vector<PointerReceiver*> liveReceivers() const;
    void collectLiveReceivers(std::vector<PointerReceiver*>& out) const;

    std::vector<PointerLayer*> _layers;
    std::vector<Ref<PointerCircle>> _circles;
    bool _pressing = false;
    // Of the current press: the layers asked and the receivers pressed.
    std::vector<PointerLayer*> _pressLayers;
    std::vector<Ref<Component>> _receivers;
    Ref<SceneObject> _pressedObject;
    bool _warnedNoCamera = false;
    // Kept buffers of the press and drag steps (a layer may add or remove layers while it is asked).
    std::vector<PointerLayer*> _dragLayers;
    std::vector<PointerReceiver*> _dragReceivers;
};

} // namespace pw
