#pragma once
// The rectangle of an interface object, laid out inside its parent's rectangle by anchors, a pivot,
// a size and an anchored position. The object's Transform stays its placement: placing writes the
// Transform's x and y to the rectangle's pivot point (in the parent's units, so world positions of
// interface objects are screen pixels), and a Transform moved from outside (a tween, game code) is
// taken back as the new anchored position at the next placement. The first placement (a setter or
// switching on) overrides the Transform's x and y; z, rotation and scale stay the author's (a rect
// on a canvas object also takes the canvas scale). Setters
// place the object and its descendants at once; UiSystem places every canvas again each frame, so a
// screen resize reaches the Transforms at the start of the next frame.
//
// Parent rectangle: the parent's UiRect, else a parent's UiCanvas frame, else the whole screen in
// the canvas units of a UiCanvas on this object (a rect laid out against the screen, e.g. a toast).
//
// The per-frame placement lays a rect out again only when what it depends on changed: its own
// values (setters place at once), the parent rectangle it was last placed in (which carries the
// screen size and the canvas scale), or its Transform moved from outside. A rect laid out against
// the screen is placed every time, as its pixels also follow the Transforms above it.

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

#include <array>

namespace pw {

class Transform;
class UiSystem;

class UiRect : public Component {
public:
    using KindOwner = UiRect;
    static constexpr std::uint8_t kKindBit = ComponentKind::UiRect;
    UiRect() { addKindBit(kKindBit); }
    /// Anchors are fractions (0..1) of the parent rectangle; equal anchors pin a point, unequal
    /// ones stretch the rectangle with the parent along that axis.
    Vec2 anchorMin() const { return _anchorMin; }
    Vec2 anchorMax() const { return _anchorMax; }
    void setAnchorMin(Vec2 anchor);
    void setAnchorMax(Vec2 anchor);
    void setAnchors(Vec2 min, Vec2 max);
    /// The point of the rectangle that sits at the anchored position, as a fraction of its size.
    Vec2 pivot() const { return _pivot; }
    void setPivot(Vec2 pivot);
    /// The size beyond what the anchors span: the full size with point anchors.
    Vec2 sizeDelta() const { return _sizeDelta; }
    void setSizeDelta(Vec2 size);
    /// The pivot's distance from the anchor reference point (the anchors' span at the pivot fraction).
    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 position);
    /// Lower-left corner's distance from the lower-left anchor; setting it keeps offsetMax.
    Vec2 offsetMin() const;
    void setOffsetMin(Vec2 offset);
    /// Upper-right corner's distance from the upper-right anchor; setting it keeps offsetMin.
    Vec2 offsetMax() const;
    void setOffsetMax(Vec2 offset);

    /// In the object's own units, relative to its pivot: (-pivot * size, size).
    Rect rect() const;
    Vec2 size() const { return rect().size(); }
    /// Lower-left, upper-left, upper-right, lower-right, through the Transform (screen pixels).
    std::array<Vec3, 4> worldCorners() const;
    /// Whether a screen point falls inside the rectangle as the Transform places it.
    bool containsScreenPoint(Vec2 screen) const;

    /// Writes the Transform of this object and of every descendant from their rectangles.
    void place() { placeTree(transform()); }
    static void placeTree(Transform& root);
    /// This object's Transform only; the parent must already be placed.
    void placeSelf();

protected:
    void whenEnabled() override;

private:
    friend class UiSystem;

    struct Frame {
        Rect rect;           // the parent rectangle, in the parent's local units
        bool screen = false;  // laid out against the screen: the Transform is written in pixels
        float scale = 1.0f;   // pixels per unit when against the screen
        friend bool operator==(const Frame&, const Frame&) = default;
    };

    /// The per-frame placement: `given` is the parent rectangle the caller already worked out (null:
    /// work it out here); nothing is written when the last placement still holds.
    void refreshIn(const Frame* given);
    void placeIn(const Frame& frame);
    /// This rectangle in its own units, laid out in `frame`.
    Rect rectIn(const Frame& frame) const;
    /// The rectangle this rect's children are laid out in, as of its last placement.
    Rect childRect() const { return rectIn(_placedIn); }
    Frame parentFrame() const;
    Vec2 anchorReference(const Rect& parent) const;
    bool movedFromOutside() const;
    Vec2 anchoredFromTransform() const;
    void adoptOutsideMove();

    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _sizeDelta{100.0f, 100.0f};
    Vec2 _anchoredPosition{};

    Vec3 _placedAt{};  // the local position written by the last placement
    Frame _placedIn;   // the parent rectangle of the last placement
    bool _placed = false;
};

} // namespace pw
