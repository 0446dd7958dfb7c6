#pragma once
// A picture drawn over its rectangle: a sprite (or a plain colour block without one), tinted, with
// an optional material. A filled image shows only the left `fillAmount` share of its rectangle,
// the usual progress bar; hit tests still use the whole rectangle.

#include "engine/math/Rect.h"
#include "engine/ui/UiDrawable.h"

#include <memory>

namespace pw {

class Material;
class Sprite;

class UiImage : public UiDrawable {
public:
    using KindOwner = UiImage;
    static constexpr std::uint8_t kKindBit = ComponentKind::UiImage;
    UiImage() { addKindBit(kKindBit); }
    /// Clamps to 0..1; a NaN keeps the old value. Tweens drive the bar through this.
    void setFillAmount(float amount);
    float fillAmount() const { return _fillAmount; }
    /// The part of the rectangle drawn, in the object's own units: all of it unless filled.
    Rect drawnRect() const;

    /// Null draws a plain block of `color`.
    std::shared_ptr<Sprite> sprite;
    /// Null uses the drawer's default interface material. Shared: changes reach every user.
    std::shared_ptr<Material> material;
    /// Whether `fillAmount` cuts the picture from the left.
    bool filled = false;

private:
    float _fillAmount = 1.0f;  // 0..1, author-set through setFillAmount
};

} // namespace pw
