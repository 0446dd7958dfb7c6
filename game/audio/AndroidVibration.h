#pragma once
// Drives the phone's vibrator: plain vibrations, one-shots with a strength, waveform patterns, seven
// named haptic kinds and cancelling. From system level 26 on it builds the platform's effects; below,
// it falls back to the vibrator's plain calls, which know no strength. The level is read once from
// the operating-system description. Without a vibrator, or with a level that cannot be read, every
// operation does nothing and the first one says so in the log. The vibration switch is not consulted.

#include "engine/platform/HapticsPlatform.h"
#include "game/core/Enums.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>

namespace GameAssets::Scripts::GameManager {

class AndroidVibration {
public:
    explicit AndroidVibration(pw::HapticsPlatform platform);

    /// A plain 40 ms vibration, whatever the system level.
    void Vibrate();
    /// Any value outside VibrationType does nothing.
    void Haptic(General::VibrationType type);
    void AndroidVibrate(std::span<const std::int64_t> pattern, std::int32_t repeat);
    void AndroidCancelVibrations();

    /// The system level; -1 until first read, 0 when it could not be read.
    std::int32_t SdkVersion() const { return _sdkVersion; }

    static constexpr std::array<std::int64_t, 4> SuccessPattern{0, 20, 20, 80};
    static constexpr std::array<std::int32_t, 4> SuccessPatternAmplitude{0, 40, 0, 255};
    static constexpr std::array<std::int64_t, 4> WarningPattern{0, 80, 20, 40};
    static constexpr std::array<std::int32_t, 4> WarningPatternAmplitude{0, 255, 0, 120};
    static constexpr std::array<std::int64_t, 8> FailurePattern{0, 40, 20, 40, 20, 80, 20, 20};
    static constexpr std::array<std::int32_t, 8> FailurePatternAmplitude{0, 120, 0, 120, 0, 255, 0, 40};

    /// The level in a description: the three characters after its first '-', blanks allowed at
    /// either end; 0 when there is no '-' or they are not a number.
    static std::int32_t ParseSdkVersion(std::string_view description);

private:
    void AndroidVibrate(std::int64_t milliseconds);
    void AndroidVibrate(std::int64_t milliseconds, std::int32_t amplitude);
    void AndroidVibrate(std::span<const std::int64_t> pattern, std::span<const std::int32_t> amplitudes,
                        std::int32_t repeat);
    /// Reads the level once; false (logged once) when there is nothing to vibrate with.
    bool Available();
    std::int32_t AndroidSDKVersion();
    bool UsesEffects();
    void Play(std::shared_ptr<pw::VibrationEffect> effect);

    pw::HapticsPlatform _platform;
    std::int32_t _sdkVersion = -1;
    std::shared_ptr<pw::VibrationEffect> _vibrationEffect;
    bool _toldUnavailable = false;
};

} // namespace GameAssets::Scripts::GameManager
