#pragma once
// Tweens of an interface image's own fill amount and of a drawable's alpha, made on the world's
// tween system with the image as the target, so they stop once the image is gone.
//
//   tweenFillAmount(world.system<Tweens>(), bar, 0.8f, 0.5f).setEase(Ease::Linear);

#include "engine/motion/TweenHandle.h"

namespace pw {

class Tweens;
class UiDrawable;
class UiImage;

/// Fill amount to `end` clamped to [0, 1].
TweenHandle tweenFillAmount(Tweens& tweens, UiImage& image, float end, float duration);
/// Alpha of the colour to `alpha`; the other channels stay as the colour has them at each step.
TweenHandle tweenFade(Tweens& tweens, UiDrawable& drawable, float alpha, float duration);

} // namespace pw
