#pragma once
// Builds the platform's vibration effects, which know strengths (1..255 on the platform's scale, 0
// for a pause). Only newer platform levels have it; older ones play the vibrator's plain calls.

#include "engine/platform/VibrationEffect.h"

#include <cstdint>
#include <memory>
#include <span>

namespace pw {

class VibrationEffectFactory {
public:
    virtual ~VibrationEffectFactory() = default;
    virtual std::shared_ptr<VibrationEffect> createOneShot(std::int64_t milliseconds, std::int32_t amplitude) = 0;
    virtual std::shared_ptr<VibrationEffect> createWaveform(std::span<const std::int64_t> timings, std::int32_t repeat) = 0;
    virtual std::shared_ptr<VibrationEffect> createWaveform(std::span<const std::int64_t> timings,
                                                            std::span<const std::int32_t> amplitudes,
                                                            std::int32_t repeat) = 0;
};

} // namespace pw
