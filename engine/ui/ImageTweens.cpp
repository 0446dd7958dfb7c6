#include "engine/ui/ImageTweens.h"

#include "engine/motion/Tweens.h"
#include "engine/ui/UiImage.h"

namespace pw {

// The tweens stop once their target is gone, so the raw pointers are never read stale.
TweenHandle tweenFillAmount(Tweens& tweens, UiImage& image, float end, float duration) {
    UiImage* target = &image;
    return tweens.fillAmount(
        image, [target] { return target->fillAmount(); }, [target](float v) { target->setFillAmount(v); }, end, duration);
}

TweenHandle tweenFade(Tweens& tweens, UiDrawable& drawable, float alpha, float duration) {
    UiDrawable* target = &drawable;
    return tweens.fade(drawable, [target] { return target->color; }, [target](Color c) { target->color = c; }, alpha, duration);
}

} // namespace pw
