#pragma once
// The desktop's haptics platform: no vibrator and no effect factory, and the system's own
// description (uname), which names no phone system level. Haptics on it do nothing and say so
// once. The browser build will bring its own.

#include "engine/platform/HapticsPlatform.h"

namespace pw::app {

pw::HapticsPlatform desktopHaptics();

} // namespace pw::app
