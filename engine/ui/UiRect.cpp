/*
 * Computes a rectangle from anchors, pivot and size inside a parent frame, and keeps it in step
 * with the object's Transform in both directions. Each setter first adopts a Transform move made
 * by other code, then changes its values, then places the object and everything below it.
 * Placement remembers the local position it wrote, and a later difference from that is how an
 * outside move is recognised. UiSystem uses refreshIn for its per-frame walk, which skips
 * rectangles whose last placement still holds.
 */
#include "engine/ui/UiRect.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiCanvas.h"

namespace pw {

void UiRect::setAnchorMin(Vec2 anchor) {
    adoptOutsideMove();
    _anchorMin = anchor;
    place();
}

void UiRect::setAnchorMax(Vec2 anchor) {
    adoptOutsideMove();
    _anchorMax = anchor;
    place();
}

void UiRect::setAnchors(Vec2 min, Vec2 max) {
    adoptOutsideMove();
    _anchorMin = min;
    _anchorMax = max;
    place();
}

void UiRect::setPivot(Vec2 pivot) {
    adoptOutsideMove();
    _pivot = pivot;
    place();
}

void UiRect::setSizeDelta(Vec2 size) {
    adoptOutsideMove();
    _sizeDelta = size;
    place();
}

Vec2 UiRect::anchoredPosition() const { return movedFromOutside() ? anchoredFromTransform() : _anchoredPosition; }

void UiRect::setAnchoredPosition(Vec2 position) {
    adoptOutsideMove();  // so that the placement below does not take the outside move back over this
    _anchoredPosition = position;
    place();
}

Vec2 UiRect::offsetMin() const { return anchoredPosition() - scale(_sizeDelta, _pivot); }

Vec2 UiRect::offsetMax() const { return anchoredPosition() + scale(_sizeDelta, Vec2::one() - _pivot); }

void UiRect::setOffsetMin(Vec2 offset) {
    adoptOutsideMove();
    // Read before the size changes, since offsetMax is derived from it. With size 100, pivot 0.5
    // and position 0, an offset of -70 keeps 50, so the size becomes 120 and the position -70 + 60
    // = -10.
    const Vec2 keep = offsetMax();
    _sizeDelta = keep - offset;
    _anchoredPosition = offset + scale(_sizeDelta, _pivot);
    place();
}

void UiRect::setOffsetMax(Vec2 offset) {
    adoptOutsideMove();
    const Vec2 keep = offsetMin();
    _sizeDelta = offset - keep;
    _anchoredPosition = keep + scale(_sizeDelta, _pivot);
    place();
}

Rect UiRect::rect() const { return rectIn(parentFrame()); }

Rect UiRect::rectIn(const Frame& frame) const {
    // Anchors 0.25 and 0.75 in a parent 400 wide span 200; a sizeDelta of 20 makes the width 220,
    // running from -110 to 110 with a centred pivot.
    const Vec2 size = scale(_anchorMax - _anchorMin, frame.rect.size()) + _sizeDelta;
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

std::array<Vec3, 4> UiRect::worldCorners() const {
    const Rect r = rect();
    const Transform& t = transform();
    return {t.transformPoint({r.xMin(), r.yMin(), 0.0f}), t.transformPoint({r.xMin(), r.yMax(), 0.0f}),
            t.transformPoint({r.xMax(), r.yMax(), 0.0f}), t.transformPoint({r.xMax(), r.yMin(), 0.0f})};
}

bool UiRect::containsScreenPoint(Vec2 screen) const {
    const Transform& t = transform();
    // The point takes the object's own world z, so it starts out at the depth of the object's
    // pivot.
    const Vec3 local = t.inverseTransformPoint({screen.x, screen.y, t.position().z});
    return rect().contains({local.x, local.y});
}

void UiRect::placeTree(Transform& root) {
    SceneObject& o = root.object();
    // The object goes before its children, whose frames and world positions depend on it. A rect
    // takes precedence over a canvas on the same object, as placeIn applies the canvas scale
    // itself.
    if (UiRect* r = o.component<UiRect>()) {
        r->placeSelf();
    } else if (UiCanvas* c = o.component<UiCanvas>()) {
        c->placeSelf();
    }
    for (std::size_t i = 0; i < root.childCount(); ++i) placeTree(root.child(i));
}

void UiRect::placeSelf() {
    adoptOutsideMove();
    placeIn(parentFrame());
}

void UiRect::refreshIn(const Frame* given) {
    if (!given || given->screen) {
        placeSelf();
        return;
    }
    if (_placed && *given == _placedIn && !movedFromOutside()) return;
    adoptOutsideMove();
    placeIn(*given);
}

void UiRect::placeIn(const Frame& frame) {
    const Vec2 at = anchorReference(frame.rect) + _anchoredPosition;
    Transform& t = transform();
    if (frame.screen) {
        if (object().component<UiCanvas>()) t.setLocalScale({frame.scale, frame.scale, t.localScale().z});
        // At scale 0.5, the point (540, 960) in canvas units becomes pixel (270, 480).
        const Vec3 pixels{at.x * frame.scale, at.y * frame.scale, t.position().z};
        if (t.parent()) {
            t.setPosition(pixels);
        } else {
            t.setLocalPosition(pixels);
        }
    } else {
        t.setLocalPosition({at.x, at.y, t.localPosition().z});
    }
    // Read back from the Transform because setPosition takes a world position, while
    // movedFromOutside compares local ones.
    _placedAt = t.localPosition();
    _placedIn = frame;
    _placed = true;
}

void UiRect::whenEnabled() { place(); }

UiRect::Frame UiRect::parentFrame() const {
    // Only the direct parent is asked. Under a parent with neither a rect nor a canvas, the object
    // is laid out against the screen.
    if (const Transform* parent = transform().parent()) {
        if (const UiRect* r = parent->object().component<UiRect>()) return {r->rect()};
        if (const UiCanvas* c = parent->object().component<UiCanvas>()) return {c->frame()};
    }
    const UiCanvas* own = object().component<UiCanvas>();
    const float s = own ? own->scaleFactor() : 1.0f;
    const Vec2 screen = world().screenSize() / s;
    return {{0.0f, 0.0f, screen.x, screen.y}, true, s};
}

Vec2 UiRect::anchorReference(const Rect& parent) const {
    const Vec2 fraction = _anchorMin + scale(_anchorMax - _anchorMin, _pivot);
    // parent.position() is the lower-left corner relative to the parent's pivot, so the result is
    // in the parent's local units. For a parent from -200 to 200, a fraction of 0.5 gives 0.
    return parent.position() + scale(fraction, parent.size());
}

// Before the first placement this is false, so the Transform's initial position is not adopted.
bool UiRect::movedFromOutside() const { return _placed && transform().localPosition() != _placedAt; }

Vec2 UiRect::anchoredFromTransform() const {
    const Frame frame = parentFrame();
    const Transform& t = transform();
    // Reverses placeIn: pixels are divided back into canvas units before the anchor reference is
    // subtracted.
    const Vec3 p = frame.screen ? t.position() / frame.scale : t.localPosition();
    return Vec2{p.x, p.y} - anchorReference(frame.rect);
}

void UiRect::adoptOutsideMove() {
    if (!movedFromOutside()) return;
    _anchoredPosition = anchoredFromTransform();
    // Marks the move as taken, so later reads use the stored position and the next placement does
    // not adopt it again.
    _placedAt = transform().localPosition();
}

} // namespace pw
