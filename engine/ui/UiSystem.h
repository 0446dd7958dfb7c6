#pragma once
// The interface's part in the frame: it keeps the live canvases, places their rectangles and runs
// due layout passes in the input phase (so a resize applies for the whole frame), in the
// after-frame phase (after the components' afterFrame, so the drawer, which reads the world after
// step(), sees this frame's changes), and before each pointer hit test. It is the pointer layer of the interface: a press over a drawable that takes the
// pointer is kept from the world's objects, and a button pressed and released over it fires.
//
// Order: canvases by sortOrder (equal ones in the order they were switched on), inside a canvas the
// objects depth first in sibling order; later is drawn above and hit first. A canvas nested in
// another is drawn as a canvas of its own.

#include "engine/core/Handle.h"
#include "engine/core/WorldSystem.h"
#include "engine/input/PointerLayer.h"
#include "engine/math/Vec2.h"
#include "engine/ui/UiRect.h"

#include <vector>

namespace pw {

class Transform;
class UiButton;
class UiCanvas;
class UiDrawable;

class UiSystem : public WorldSystem, public PointerLayer {
public:
    /// The world's interface system, joined to its pointer delivery on first use.
    static UiSystem& of(World& world);

    PhaseSet phases() const override { return {FramePhase::Input, FramePhase::AfterFrameCalls}; }
    void runPhase(World& world, FramePhase phase) override;
    /// Places every live canvas and runs the layout passes that are due.
    void refresh();

    /// Live drawables of live canvases, back to front.
    std::vector<UiDrawable*> drawOrder() const;
    /// The same into a buffer the caller keeps, which allocates nothing once it is large enough.
    void collectDrawOrder(std::vector<UiDrawable*>& out) const;
    /// The topmost drawable that takes the pointer at a screen point, or null.
    UiDrawable* hitTest(Vec2 screen);
    /// The button a drawable belongs to: the nearest on its object or an ancestor, or null.
    static UiButton* buttonOf(const UiDrawable& drawable);

    bool pointerPressed(Vec2 screen) override;
    void pointerReleased(Vec2 screen) override;
    /// The button the current press went down on, or null.
    UiButton* pressedButton() const;

    // Kept up to date by the canvases as they are switched on and off.
    void addCanvas(UiCanvas& canvas);
    void removeCanvas(UiCanvas& canvas);

private:
    const std::vector<UiCanvas*>& sortedCanvases() const;
    static void refreshTree(Transform& t, bool isCanvasRoot, const UiRect::Frame* given);
    static void collectDrawables(const Transform& t, bool isCanvasRoot, std::vector<UiDrawable*>& out);

    World* _world = nullptr;
    std::vector<Ref<UiCanvas>> _canvases;
    Ref<UiButton> _pressed;
    mutable std::vector<UiCanvas*> _sorted;
    std::vector<UiDrawable*> _hitOrder;
};

} // namespace pw
