#pragma once
// The round handle the player grabs to pose one chain. It follows the pointer in a plane parallel to
// the screen at its depth from the press, stays inside the camera's view, shows an icon (pink while
// held) that moves, smaller, onto the chain's end once the handle is beyond the chain's reach, and
// reports every drag step and the release to its solver through two actions.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerReceiver.h"
#include "engine/math/Color32.h"
#include "engine/math/Vec3.h"

#include <functional>

namespace pw {
class PointerCircle;
class SpriteVisual;
} // namespace pw

namespace GameAssets::Scripts::GamePlay {

class DragControl : public pw::Component, public pw::PointerReceiver {
public:
    using Action = std::function<void()>;

    /// t1: the chain's end; t2: the centre of the reach test. The reach is their distance now.
    void SetCenter(pw::Transform& t1, pw::Transform& t2);
    void SetAction(Action release, Action drag);
    /// Retires the handle: no more pointer presses, no icon. The object stays.
    void Destroy();

    float Reach() const { return _distance; }
    /// A press took this handle and it has not been released yet.
    bool Held() const { return _held; }
    /// The handle takes presses: its circle is there and live (false once retired).
    bool TakesPresses() const;

    void pointerPressed(pw::Vec2 screen) override;
    void pointerDragged(pw::Vec2 screen) override;
    void pointerReleased(pw::Vec2 screen) override;

    static void RegisterFields();

    /// The icon shown with the handle.
    pw::Ref<pw::Transform> icon;
    /// Draws the icon; its colour shows whether the handle is held.
    pw::Ref<pw::SpriteVisual> icRenderer;

protected:
    void whenCreated() override;

private:
    /// The world position at the press depth of the screen point the pointer delivery hands over,
    /// so the handle follows the one pointer position the press was judged by.
    pw::Vec3 GetWorldPosition(pw::Vec2 screen) const;
    void Tint(pw::Color32 colour);
    void AttachIcon();
    void PlaceIcon();

    Action _onMouseUp;
    Action _onMouseDrag;
    pw::Vec3 _offset;
    pw::Ref<pw::Transform> _origin;
    pw::Ref<pw::Transform> _center;
    pw::Ref<pw::PointerCircle> _collider;
    float _zCoord = 0.0f;
    float _distance = 0.0f;
    bool _held = false;
    const pw::Color32 _colorPink{253, 152, 177, 255};
    const pw::Color32 _colorWhite{255, 255, 255, 255};
};

} // namespace GameAssets::Scripts::GamePlay
