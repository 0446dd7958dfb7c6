/*
 * Runs a layout group's pass over its children and decides when another is due. A pass measures,
 * then arranges, and ends by recording the group's size, its padding and one state per child.
 * layoutIfChanged() compares the live values with that record and skips the pass while they agree
 * and nothing has marked the group dirty.
 */
#include "engine/ui/UiLayoutGroup.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiLayoutOptions.h"
#include "engine/ui/UiRect.h"

namespace pw {

void UiLayoutGroup::layoutNow() {
    if (!object().component<UiRect>()) {
        // Warns only while dirty: clearing the flag keeps a group without a UiRect from repeating
        // this until markDirty() is called again.
        if (_dirty) Log::warning("ui: [" + object().path() + "] a layout group needs a UiRect on its object");
        _dirty = false;
        return;
    }
    measureHorizontal();
    measureVertical();
    arrangeHorizontal();
    arrangeVertical();
    // Taken after the pass, so that the sizes the pass itself gave the children do not call for another.
    _lastPass = snapshot();
    _dirty = false;
}

bool UiLayoutGroup::layoutIfChanged() {
    if (!_dirty && matchesLastPass()) return false;
    layoutNow();
    return true;
}

std::vector<UiRect*> UiLayoutGroup::layoutChildren() const {
    std::vector<UiRect*> out;
    for (const Ref<UiRect>& child : _layoutChildren) {
        // A child destroyed since it was collected is skipped.
        if (UiRect* r = child.get()) out.push_back(r);
    }
    return out;
}

Rect UiLayoutGroup::rect() const {
    const UiRect* own = object().component<UiRect>();
    return own ? own->rect() : Rect{};
}

// _layoutChildren is private and filled only here, so an override must call this one first or it
// works on the previous pass's children.
void UiLayoutGroup::measureHorizontal() {
    _layoutChildren.clear();
    const Transform& t = transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        UiRect* child = t.child(i).object().component<UiRect>();
        if (child && takesPart(*child)) _layoutChildren.emplace_back(child);
    }
}

void UiLayoutGroup::setChildAlongAxis(UiRect& child, UiAxis axis, float pos, float size) {
    const int a = static_cast<int>(axis);
    Vec2 anchorMin = child.anchorMin();
    Vec2 anchorMax = child.anchorMax();
    Vec2 sizeDelta = child.sizeDelta();
    Vec2 anchored = child.anchoredPosition();
    // With pos 10, size 40 and pivot 0.25, the horizontal anchored position is 10 + 40 * 0.25 =
    // 20, and the vertical one -10 - 40 * 0.75 = -40.
    const float pivot = child.pivot()[a];
    if (axis == UiAxis::Horizontal) {
        anchorMin[a] = anchorMax[a] = 0.0f;  // the group's left edge
        anchored[a] = pos + size * pivot;
    } else {
        anchorMin[a] = anchorMax[a] = 1.0f;  // the group's top edge; distances run downwards
        anchored[a] = -pos - size * (1.0f - pivot);
    }
    sizeDelta[a] = size;
    child.setAnchors(anchorMin, anchorMax);
    child.setSizeDelta(sizeDelta);
    child.setAnchoredPosition(anchored);
}

UiLayoutGroup::ChildState UiLayoutGroup::childState(const SceneObject& o) {
    const UiRect* r = o.component<UiRect>();
    // Index and generation together identify the object, so swapped siblings differ. A child
    // without a UiRect still gets an entry, keeping entries aligned with child indices.
    return {o.handleIndex(), o.handleGeneration(), o.ownActive(), r && takesPart(*r), r ? r->sizeDelta() : Vec2{}};
}

UiLayoutGroup::Snapshot UiLayoutGroup::snapshot() const {
    Snapshot s;
    s.size = rect().size();
    s.padding = padding;
    const Transform& t = transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        s.children.push_back(childState(t.child(i).object()));
    }
    return s;
}

// The snapshot's compare, child by child as the walk goes: a live group asks every frame.
bool UiLayoutGroup::matchesLastPass() const {
    const Transform& t = transform();
    // Comparing the counts first keeps the indexing below in range.
    if (rect().size() != _lastPass.size || !(padding == _lastPass.padding) || t.childCount() != _lastPass.children.size()) {
        return false;
    }
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        if (!(childState(t.child(i).object()) == _lastPass.children[i])) return false;
    }
    return true;
}

bool UiLayoutGroup::takesPart(const UiRect& child) {
    if (!child.object().active()) return false;
    const UiLayoutOptions* options = child.object().component<UiLayoutOptions>();
    // Switched-off options do not exclude the child.
    return !(options && options->ownEnabled() && options->ignoreLayout);
}

} // namespace pw
