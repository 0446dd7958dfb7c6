/*
 * Limits the fill share and narrows the drawn rectangle by it, keeping the left edge: 200 units
 * filled to 0.25 draw 50.
 */
#include "engine/ui/UiImage.h"

#include "engine/math/MathUtil.h"
#include "engine/ui/UiRect.h"

#include <cmath>

namespace pw {

void UiImage::setFillAmount(float amount) {
    if (std::isnan(amount)) return;
    _fillAmount = math::clamp01(amount);
}

Rect UiImage::drawnRect() const {
    const UiRect* r = rect();
    if (!r) return {};
    Rect drawn = r->rect();
    if (filled) drawn.width *= _fillAmount;
    return drawn;
}

} // namespace pw
