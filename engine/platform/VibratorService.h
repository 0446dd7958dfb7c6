#pragma once
// The phone's vibrator as the platform offers it. Times are milliseconds; a pattern alternates
// pause and pulse, beginning with a pause, and `repeat` is the index to repeat from (-1 plays once).

#include "engine/platform/VibrationEffect.h"

#include <cstdint>
#include <span>

namespace pw {

class VibratorService {
public:
    virtual ~VibratorService() = default;
    virtual void vibrate(std::int64_t milliseconds) = 0;
    virtual void vibrate(std::span<const std::int64_t> pattern, std::int32_t repeat) = 0;
    virtual void vibrate(const VibrationEffect& effect) = 0;
    virtual void cancel() = 0;
};

} // namespace pw
