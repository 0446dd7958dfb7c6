#pragma once
// What a platform build hands the haptics code: its vibrator service, its effect factory and the
// operating-system description text (which carries the system level). A platform without a
// vibrator leaves the service empty.

#include "engine/platform/VibrationEffectFactory.h"
#include "engine/platform/VibratorService.h"

#include <functional>
#include <memory>
#include <string>

namespace pw {

struct HapticsPlatform {
    std::shared_ptr<VibratorService> vibrator;
    std::shared_ptr<VibrationEffectFactory> effects;
    std::function<std::string()> operatingSystemDescription;
};

} // namespace pw
