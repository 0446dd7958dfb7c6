#pragma once
// Small operations on interface and scene objects: toggling a fade group, switching a particle
// effect on and off, taking an object out of reach of pointer rays, an element's world rectangle,
// a camera visibility test for a visual, horizontal insets, and the ordered list of a transform's
// direct children. Also the scene transition, which drives an interface image's material over
// several frames, and the connectivity probe, one blocking fetch of a known web page.

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec3.h"
#include "engine/render/Material.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pw {
class Component;
class FadeGroup;
class ParticleEffect;
class Sprite;
class UiImage;
class World;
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

    using Action = std::function<void()>;

    /// Starts the action, puts the sprite's texture into the image's own (shared) material as
    /// "_MainTex", then moves its "_Progress" up to 1.1 by `lerpSpeed` per second, once per frame in
    /// the update phase; the end action runs the frame after 1.1 was written. Nothing resets the
    /// progress: a material already at 1.1 ends inside the call. Speed 0 never ends.
    static void SceneTransition(pw::UiImage& img, const std::shared_ptr<pw::Sprite>& transition, float lerpSpeed,
                                Action onTransitionStarted, Action onTransitionCompleted);
    /// Fetches the probe page (ConnectivityProbeSettings of the world's preferences), blocking.
    /// No answer: `onDisconnect`, false. The marker in the answer: `onConnected`, true. An answer
    /// without it (a login page in between): false and neither action.
    static bool NetworkEvent(pw::World& world, Action onDisconnect, Action onConnected);

private:
    friend struct UIHelperTestAccess;  // the probe's text itself, for its tests

    /// The page's first 80 characters, U+0000 where the one read gave fewer; empty on any failure
    /// or a status outside 200..298.
    static std::string GetHtmlFromUri(pw::World& world, const std::string& resource);

    // Read by the scene transition.
    static inline const int MainTex = pw::Material::propertyId("_MainTex");
    static inline const int Progress = pw::Material::propertyId("_Progress");
};

} // namespace GameAssets::Scripts::GameHelper
