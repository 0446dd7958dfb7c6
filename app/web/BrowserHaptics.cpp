/*
 * Plays vibration patterns through the page's navigator.vibrate. Direct calls and prepared effects
 * both become a PulsePattern, which play hands to the script function. That call has no repeat of
 * its own, so a timer kept on Module starts each further round, and a new pattern or a cancel
 * clears it first.
 */
#include "app/web/BrowserHaptics.h"

#include "app/platform/PulsePattern.h"

#include <emscripten/emscripten.h>

#include <memory>

namespace pw::app {
namespace {

EM_JS(int, posewise_can_vibrate, (), { return typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function'; });

// Plays steps[0..count) once, then steps[repeatFrom..count) until cancelled (repeatFrom < 0: once).
EM_JS(void, posewise_vibrate, (const double* steps, int count, int repeatFrom), {
    const all = Array.from(HEAPF64.subarray(steps >> 3, (steps >> 3) + count));
    if (Module.posewiseVibrationTimer) clearTimeout(Module.posewiseVibrationTimer);
    Module.posewiseVibrationTimer = null;
    const length = (list) => list.reduce((sum, ms) => sum + ms, 0);
    const play = (list) => {
        navigator.vibrate(list);
        if (repeatFrom < 0) return;
        const loop = all.slice(repeatFrom);
        if (repeatFrom % 2 === 1) loop.unshift(0);
        if (length(loop) <= 0) return;
        Module.posewiseVibrationTimer = setTimeout(() => play(loop), length(list));
    };
    play(all);
});

// Both steps are needed: vibrate(0) stops the current pulses, but a timer left pending would start
// the next round.
EM_JS(void, posewise_cancel_vibration, (), {
    if (Module.posewiseVibrationTimer) clearTimeout(Module.posewiseVibrationTimer);
    Module.posewiseVibrationTimer = null;
    navigator.vibrate(0);
});

class PulseEffect final : public pw::VibrationEffect {
public:
    explicit PulseEffect(PulsePattern pulses) : pattern(std::move(pulses)) {}
    PulsePattern pattern;
};

// Even steps are pulses and odd ones pauses. With steps 100, 50, 200 and repeatFrom 1 the first
// round lasts 350 ms. The loop 50, 200 begins with a pause, so a 0 is put in front to keep it one,
// and each later round takes 250 ms.
void play(const PulsePattern& pattern) {
    if (pattern.steps.empty()) return;
    // The script reads doubles straight from program memory and copies them, so this vector need
    // only live until the call returns, even when the pattern repeats.
    const std::vector<double> steps(pattern.steps.begin(), pattern.steps.end());
    posewise_vibrate(steps.data(), static_cast<int>(steps.size()), pattern.repeatFrom);
}

class BrowserVibrator final : public pw::VibratorService {
public:
    void vibrate(std::int64_t milliseconds) override { play(PulsePattern::oneShot(milliseconds, 1)); }
    void vibrate(std::span<const std::int64_t> pattern, std::int32_t repeat) override {
        play(PulsePattern::fromPausesAndPulses(pattern, repeat));
    }
    void vibrate(const pw::VibrationEffect& effect) override {
        // An effect of another class is ignored without a message.
        if (const auto* pulses = dynamic_cast<const PulseEffect*>(&effect)) play(pulses->pattern);
    }
    void cancel() override { posewise_cancel_vibration(); }
};

class PulseEffects final : public pw::VibrationEffectFactory {
public:
    std::shared_ptr<pw::VibrationEffect> createOneShot(std::int64_t milliseconds, std::int32_t amplitude) override {
        return std::make_shared<PulseEffect>(PulsePattern::oneShot(milliseconds, amplitude));
    }
    std::shared_ptr<pw::VibrationEffect> createWaveform(std::span<const std::int64_t> timings, std::int32_t repeat) override {
        return std::make_shared<PulseEffect>(PulsePattern::fromPausesAndPulses(timings, repeat));
    }
    std::shared_ptr<pw::VibrationEffect> createWaveform(std::span<const std::int64_t> timings,
                                                        std::span<const std::int32_t> amplitudes,
                                                        std::int32_t repeat) override {
        return std::make_shared<PulseEffect>(PulsePattern::fromWaveform(timings, amplitudes, repeat));
    }
};

} // namespace

pw::HapticsPlatform browserHaptics() {
    pw::HapticsPlatform platform;
    // Without vibration support both pointers stay unset, so the calls on navigator.vibrate are
    // not reached.
    if (posewise_can_vibrate()) {
        platform.vibrator = std::make_shared<BrowserVibrator>();
        platform.effects = std::make_shared<PulseEffects>();
    }
    platform.operatingSystemDescription = [] { return std::string("browser vibration-026"); };
    return platform;
}

} // namespace pw::app
