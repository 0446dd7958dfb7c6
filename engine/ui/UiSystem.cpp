#include "engine/ui/UiSystem.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/PointerDelivery.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiDrawable.h"
#include "engine/ui/UiLayoutGroup.h"
#include "engine/ui/UiRect.h"

#include <algorithm>

namespace pw {

namespace {

// A live canvas below the top of a walk starts a canvas of its own.
bool startsOwnCanvas(const Transform& t, bool isCanvasRoot) {
    if (isCanvasRoot) return false;
    const UiCanvas* c = t.object().component<UiCanvas>();
    return c && c->live();
}

} // namespace

UiSystem& UiSystem::of(World& world) {
    UiSystem& ui = world.system<UiSystem>();
    if (!ui._world) {
        ui._world = &world;
        world.system<PointerDelivery>().addLayer(ui);
    }
    return ui;
}

// At the input phase a resize fed since the last frame applies for the whole frame; after the
// frame's calls, what they changed is placed before the world is drawn.
void UiSystem::runPhase(World&, FramePhase) { refresh(); }

void UiSystem::refresh() {
    for (UiCanvas* canvas : sortedCanvases()) refreshTree(canvas->transform(), true, nullptr);
}

// The parent rectangle is worked out once per parent and handed down, so that a rect whose parent
// rectangle, own values and Transform are as they were is left alone.
void UiSystem::refreshTree(Transform& t, bool isCanvasRoot, const UiRect::Frame* given) {
    SceneObject& o = t.object();
    // The object's kinds tell which of its rect, canvas and layout groups there are to look for.
    UiRect::Frame forChildren;
    const UiRect::Frame* frame = nullptr;  // none: each child lays itself out against the screen
    if (UiRect* r = o.component<UiRect>()) {
        r->refreshIn(given);
        // Written in place: a copy of the returned frame stalled on reading back its fresh halves.
        forChildren.rect = r->childRect();
        frame = &forChildren;
    } else if (UiCanvas* c = o.component<UiCanvas>()) {
        if (isCanvasRoot) c->placeSelf();
        forChildren.rect = c->frame();
        frame = &forChildren;
    }
    for (std::size_t i = 0; (o.componentKinds() & ComponentKind::UiLayoutGroup) != 0 && i < o.componentCount(); ++i) {
        auto* group = componentAs<UiLayoutGroup>(&o.componentAt(i));
        if (group && group->live()) group->layoutIfChanged();
    }
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        Transform& child = t.child(i);
        if (child.object().active()) refreshTree(child, false, frame);
    }
}

std::vector<UiDrawable*> UiSystem::drawOrder() const {
    std::vector<UiDrawable*> out;
    collectDrawOrder(out);
    return out;
}

void UiSystem::collectDrawOrder(std::vector<UiDrawable*>& out) const {
    out.clear();
    for (UiCanvas* canvas : sortedCanvases()) collectDrawables(canvas->transform(), true, out);
}

void UiSystem::collectDrawables(const Transform& t, bool isCanvasRoot, std::vector<UiDrawable*>& out) {
    if (!t.object().active() || startsOwnCanvas(t, isCanvasRoot)) return;
    const SceneObject& o = t.object();
    for (std::size_t i = 0; i < o.componentCount(); ++i) {
        auto* d = componentAs<UiDrawable>(&o.componentAt(i));
        if (d && d->live()) out.push_back(d);
    }
    for (std::size_t i = 0; i < t.childCount(); ++i) collectDrawables(t.child(i), false, out);
}

UiDrawable* UiSystem::hitTest(Vec2 screen) {
    std::vector<UiDrawable*>& order = _hitOrder;
    collectDrawOrder(order);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        UiDrawable* d = *it;
        if (d->takesPointer() && d->rect()->containsScreenPoint(screen)) return d;
    }
    return nullptr;
}

UiButton* UiSystem::buttonOf(const UiDrawable& drawable) { return drawable.object().componentInParent<UiButton>(); }

bool UiSystem::pointerPressed(Vec2 screen) {
    refresh();
    UiDrawable* hit = hitTest(screen);
    UiButton* button = hit ? buttonOf(*hit) : nullptr;
    _pressed = button && button->acceptsPress() ? button : nullptr;
    return hit != nullptr;
}

void UiSystem::pointerReleased(Vec2 screen) {
    UiButton* button = _pressed.get();
    _pressed.reset();
    if (!button || !button->acceptsPress()) return;
    refresh();
    UiDrawable* hit = hitTest(screen);
    if (hit && buttonOf(*hit) == button) button->firePress();
}

UiButton* UiSystem::pressedButton() const { return _pressed.get(); }

void UiSystem::addCanvas(UiCanvas& canvas) {
    if (std::find(_canvases.begin(), _canvases.end(), &canvas) == _canvases.end()) _canvases.emplace_back(canvas);
}

void UiSystem::removeCanvas(UiCanvas& canvas) {
    std::erase_if(_canvases, [&canvas](const Ref<UiCanvas>& r) { return !r || r.get() == &canvas; });
}

// Asked several times a frame: the list is rebuilt in a kept buffer rather than a new one.
const std::vector<UiCanvas*>& UiSystem::sortedCanvases() const {
    std::vector<UiCanvas*>& out = _sorted;
    out.clear();
    for (const Ref<UiCanvas>& r : _canvases) {
        if (UiCanvas* c = r.get(); c && c->live()) out.push_back(c);
    }
    // An insertion sort: stable like stable_sort, without its scratch buffer, and quick for a handful.
    for (std::size_t i = 1; i < out.size(); ++i) {
        UiCanvas* moving = out[i];
        std::size_t j = i;
        for (; j > 0 && moving->sortOrder < out[j - 1]->sortOrder; --j) out[j] = out[j - 1];
        out[j] = moving;
    }
    return out;
}

} // namespace pw
