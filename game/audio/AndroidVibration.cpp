/*
 * Turns vibration requests into calls on the platform's vibrator. Haptic() and Vibrate() choose
 * durations, strengths and patterns for an AndroidVibrate() overload, which first asks
 * Available(). All but the plain millisecond form then ask UsesEffects() whether to send a built
 * effect through Play() or call the vibrator directly. The first request that finds a vibrator
 * caches the system level in _sdkVersion, a failed reading included.
 */
#include "game/audio/AndroidVibration.h"

#include "engine/core/Log.h"
#include "game/core/Const.h"

#include <charconv>
#include <string>

namespace GameAssets::Scripts::GameManager {

namespace {

using General::Const;
using General::VibrationType;

constexpr std::int32_t FIRST_EFFECT_LEVEL = 26;

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

} // namespace

AndroidVibration::AndroidVibration(pw::HapticsPlatform platform) : _platform(std::move(platform)) {}

std::int32_t AndroidVibration::ParseSdkVersion(std::string_view description) {
    const std::size_t dash = description.find('-');
    // The test for a missing dash comes first, because the count of characters after it means
    // nothing without one. For "x-28 y" the three characters are "28 ", which trim to "28" and
    // give 28.
    if (dash == std::string_view::npos || description.size() - dash - 1 < 3) return 0;
    const std::string_view digits = trimmed(description.substr(dash + 1, 3));
    std::int32_t level = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
    // from_chars stops at the first character it cannot use, so the end is compared too: "2a"
    // would otherwise pass as 2. Levels below 1 are refused, which keeps 0 free to mean
    // unreadable.
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() || level < 1) return 0;
    return level;
}

std::int32_t AndroidVibration::AndroidSDKVersion() {
    if (_sdkVersion != -1) return _sdkVersion;
    const std::string description = _platform.operatingSystemDescription ? _platform.operatingSystemDescription() : "";
    _sdkVersion = ParseSdkVersion(description);
    if (_sdkVersion == 0) {
        pw::Log::info("haptics: [system level] cannot be read from \"" + description + "\"; vibrations are off");
        _toldUnavailable = true;
    }
    return _sdkVersion;
}

bool AndroidVibration::Available() {
    // The vibrator is tested before the level, so without one the description is never read and
    // SdkVersion() stays -1.
    if (!_platform.vibrator) {
        if (!_toldUnavailable) pw::Log::info("haptics: [vibrator] none on this platform; vibrations do nothing");
        _toldUnavailable = true;
        return false;
    }
    return AndroidSDKVersion() > 0;
}

// False also when the level suffices but there is no effect factory, so callers may dereference
// _platform.effects after a true result.
bool AndroidVibration::UsesEffects() { return AndroidSDKVersion() >= FIRST_EFFECT_LEVEL && _platform.effects; }

// Callers must have passed Available(), since the vibrator is dereferenced unchecked. The member
// holds the latest effect until the next call replaces it; a null effect is stored but vibrates
// nothing.
void AndroidVibration::Play(std::shared_ptr<pw::VibrationEffect> effect) {
    _vibrationEffect = std::move(effect);
    if (_vibrationEffect) _platform.vibrator->vibrate(*_vibrationEffect);
}

void AndroidVibration::Vibrate() { AndroidVibrate(Const::MEDIUM_DURATION); }

void AndroidVibration::Haptic(VibrationType type) {
    switch (type) {
    case VibrationType::Selection:
    case VibrationType::LightImpact:
        AndroidVibrate(Const::LIGHT_DURATION, Const::LIGHT_AMPLITUDE);
        break;
    case VibrationType::MediumImpact:
        AndroidVibrate(Const::MEDIUM_DURATION, Const::MEDIUM_AMPLITUDE);
        break;
    case VibrationType::HeavyImpact:
        AndroidVibrate(Const::HEAVY_DURATION, Const::HEAVY_AMPLITUDE);
        break;
    case VibrationType::Success:
        // Entries alternate pause and vibration in milliseconds: here no wait, 20 at strength 40,
        // a pause of 20, then 80 at 255. The -1 asks for no repeat.
        AndroidVibrate(SuccessPattern, SuccessPatternAmplitude, -1);
        break;
    case VibrationType::Warning:
        AndroidVibrate(WarningPattern, WarningPatternAmplitude, -1);
        break;
    case VibrationType::Failure:
        AndroidVibrate(FailurePattern, FailurePatternAmplitude, -1);
        break;
    }
}

void AndroidVibration::AndroidVibrate(std::int64_t milliseconds) {
    if (Available()) _platform.vibrator->vibrate(milliseconds);
}

void AndroidVibration::AndroidVibrate(std::int64_t milliseconds, std::int32_t amplitude) {
    if (!Available()) return;
    if (!UsesEffects()) {
        _platform.vibrator->vibrate(milliseconds);
        return;
    }
    Play(_platform.effects->createOneShot(milliseconds, amplitude));
}

void AndroidVibration::AndroidVibrate(std::span<const std::int64_t> pattern, std::span<const std::int32_t> amplitudes,
                                      std::int32_t repeat) {
    if (!Available()) return;
    if (!UsesEffects()) {
        _platform.vibrator->vibrate(pattern, repeat);
        return;
    }
    Play(_platform.effects->createWaveform(pattern, amplitudes, repeat));
}

void AndroidVibration::AndroidVibrate(std::span<const std::int64_t> pattern, std::int32_t repeat) {
    if (!Available()) return;
    if (!UsesEffects()) {
        _platform.vibrator->vibrate(pattern, repeat);
        return;
    }
    Play(_platform.effects->createWaveform(pattern, repeat));
}

void AndroidVibration::AndroidCancelVibrations() {
    if (Available()) _platform.vibrator->cancel();
}

} // namespace GameAssets::Scripts::GameManager
