#pragma once
// A handle that the pointer drags over the ground: pressed through the PointerCircle on its
// object, it follows the point where the pointer's ray from the main camera meets the horizontal
// plane at its own height, keeping the offset from where it was grabbed.

#include "engine/core/Component.h"
#include "engine/input/PointerReceiver.h"
#include "engine/math/Vec3.h"

#include <optional>

namespace GameAssets::Scripts::Demos {

class GroundHandle : public pw::Component, public pw::PointerReceiver {
public:
    bool Held() const { return _held; }

    void pointerPressed(pw::Vec2 screen) override;
    void pointerDragged(pw::Vec2 screen) override;
    void pointerReleased(pw::Vec2 screen) override;

    static void RegisterFields();

private:
    /// Where the pointer's ray meets the plane y = this object's height; none when it never does.
    std::optional<pw::Vec3> GroundPoint(pw::Vec2 screen) const;

    pw::Vec3 _offset;
    bool _held = false;
};

} // namespace GameAssets::Scripts::Demos
