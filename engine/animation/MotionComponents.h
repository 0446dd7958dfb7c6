#pragma once
// Registers the motion components (the animation controller) with the component registry, so that
// templates and scene files can name them. Clip assets are read by AnimationClip::fromJson.

namespace pw {

void registerMotionComponents();

} // namespace pw
