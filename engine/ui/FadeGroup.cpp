/*
 * Answers what fade groups do to a place in the tree by walking from its transform through the
 * parents to the root. Alphas multiply, while the two flags hold only if every live group agrees.
 */
#include "engine/ui/FadeGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/math/MathUtil.h"

namespace pw {

namespace {

// Every live group from `where` up to the root, nearest first.
template <class Visit>
void forEachGroupAbove(const Transform& where, Visit visit) {
    for (const Transform* t = &where; t; t = t->parent()) {
        for (const FadeGroup* g : t->object().components<FadeGroup>()) {
            if (g->live()) visit(*g);
        }
    }
}

} // namespace

float FadeGroup::alphaAt(const Transform& where) {
    float alpha = 1.0f;
    // Nested groups at 0.5 and 0.5 give 0.25; an alpha of 1.5 counts as 1, so it cannot brighten a
    // branch.
    forEachGroupAbove(where, [&alpha](const FadeGroup& g) { alpha *= math::clamp01(g.alpha); });
    return alpha;
}

bool FadeGroup::blocksPointerAt(const Transform& where) {
    bool blocks = true;
    // With no live group above, the starting value stands and the pointer is blocked.
    forEachGroupAbove(where, [&blocks](const FadeGroup& g) { blocks = blocks && g.blocksPointer; });
    return blocks;
}

bool FadeGroup::interactableAt(const Transform& where) {
    bool interactable = true;
    forEachGroupAbove(where, [&interactable](const FadeGroup& g) { interactable = interactable && g.interactable; });
    return interactable;
}

} // namespace pw
