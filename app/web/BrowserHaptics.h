#pragma once
// The browser's haptics platform: the page's vibration call where the browser has one (phones), no
// vibrator elsewhere. Effects are pulse patterns (app/platform/PulsePattern); the browser knows no
// strength, so a stretch is felt or not. The description names the level from which the game builds
// effects, since the browser plays waveforms.

#include "engine/platform/HapticsPlatform.h"

namespace pw::app {

pw::HapticsPlatform browserHaptics();

} // namespace pw::app
