#pragma once
// The base of components that arrange the rectangles of their object's children. A layout pass
// runs four steps in order: measureHorizontal (the base collects the layout children), then
// measureVertical, arrangeHorizontal and arrangeVertical, which a subclass defines. UiSystem runs
// the pass in its per-frame placement (and before a pointer hit test) whenever the group's
// rectangle, padding or children (added, removed, switched, reordered, resized) changed since the
// last pass, or markDirty() was called; layoutNow() runs it at once.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/ui/UiPadding.h"

#include <cstdint>
#include <vector>

namespace pw {

class UiRect;

enum class UiAxis { Horizontal = 0, Vertical = 1 };

class UiLayoutGroup : public Component {
public:
    using KindOwner = UiLayoutGroup;
    static constexpr std::uint8_t kKindBit = ComponentKind::UiLayoutGroup;
    UiLayoutGroup() { addKindBit(kKindBit); }
    void layoutNow();
    /// Runs the pass if something it depends on changed; true when it ran.
    bool layoutIfChanged();
    /// Asks for a pass at the next placement (for changes the group cannot see, such as settings).
    void markDirty() { _dirty = true; }

    /// The active children with a UiRect that do not ignore layout, in sibling order, as collected
    /// by the last measureHorizontal.
    std::vector<UiRect*> layoutChildren() const;
    /// The group's own rectangle (its UiRect's, relative to the pivot); empty without one.
    Rect rect() const;

    /// Free space inside the rectangle's edges.
    UiPadding padding;

protected:
    virtual void measureHorizontal();
    virtual void measureVertical() = 0;
    virtual void arrangeHorizontal() = 0;
    virtual void arrangeVertical() = 0;

    /// Horizontal: the child's left edge `pos` right of the group's left edge, `size` wide.
    /// Vertical: the child's top edge `pos` below the group's top edge, `size` high.
    /// Anchors the child to that edge along the axis; the other axis is left alone.
    void setChildAlongAxis(UiRect& child, UiAxis axis, float pos, float size);

    void whenEnabled() override { markDirty(); }

private:
    struct ChildState {
        std::uint32_t index = 0;
        std::uint32_t generation = 0;
        bool active = false;
        bool takesPart = false;
        Vec2 size;
        friend bool operator==(const ChildState&, const ChildState&) = default;
    };
    struct Snapshot {
        Vec2 size;
        UiPadding padding;
        std::vector<ChildState> children;
        friend bool operator==(const Snapshot&, const Snapshot&) = default;
    };

    Snapshot snapshot() const;
    /// Whether the rectangle, padding and children are as the last pass left them; builds nothing.
    bool matchesLastPass() const;
    static bool takesPart(const UiRect& child);
    static ChildState childState(const SceneObject& child);

    std::vector<Ref<UiRect>> _layoutChildren;
    Snapshot _lastPass;
    bool _dirty = true;
};

} // namespace pw
