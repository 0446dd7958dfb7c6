#pragma once
// Small operations on interface and scene objects: toggling a fade group, switching a particle
// effect on and off, taking an object out of reach of pointer rays, an element's world rectangle,
// a camera visibility test for a visual, horizontal insets, and the ordered list of a transform's
// direct children. Also holds the material property ids the scene transition writes.

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec3.h"
#include "engine/render/Material.h"

#include <vector>

namespace pw {
class Component;
class FadeGroup;
class ParticleEffect;
class UiRect;
class Visual;
} // namespace pw

namespace GameAssets::Scripts::GameHelper {

class UIHelper {
public:
    /// Alpha 0 when it was above 0, else 1; pointer blocking flips whatever the alpha was.
    static void OpenClose(pw::FadeGroup& cg);
    /// On: switches the object on and plays. Off: the effect switches its object off once its last
    /// particle has died, and the object moves to "Ignore Raycast" (for good: on again keeps it there).
    static void SetActive(pw::ParticleEffect& ps, bool active);
    /// Moves the component's object (not its children) to the layer "Ignore Raycast".
    static void IgnoreRaycast(pw::Component& c);
    /// The lower-left world corner with the local size times scale.x and scale.y (scale.z unused).
    static pw::Rect GetWorldRect(const pw::UiRect& rt, pw::Vec3 scale);
    /// Whether the visual's world box lies at least partly inside the game camera's view.
    static bool IsVisibleCamera(const pw::Visual& renderer);
    /// Left inset `left` from the left anchor, right edge `right` inside the right anchor; y kept.
    static void SetLeftRight(pw::UiRect& rt, float left, float right);
    /// The objects of `parent`'s direct children in sibling order: a new list, a snapshot.
    static std::vector<pw::SceneObject*> Children(const pw::Transform& parent);

private:
    // Read by the scene transition.
    static inline const int MainTex = pw::Material::propertyId("_MainTex");
    static inline const int Progress = pw::Material::propertyId("_Progress");
};

} // namespace GameAssets::Scripts::GameHelper
