// Level 1 played through the real input path on a platform with a vibrator: a handle press, the
// finish and the win each pulse it while the vibration switch is on, and nothing pulses once the
// player switched it off.

#include "app/GameSession.h"
#include "app/autoplay/Autoplay.h"
#include "app/replay/PointerDriver.h"
#include "engine/core/Log.h"
#include "engine/platform/HapticsAccess.h"
#include "game/data/UserDataManager.h"
#include "tests/support/ShippedSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace pw::app {
namespace {

using GameAssets::Scripts::GameManager::UserDataManager;

// Carries a readable text from the factory calls to vibrate(effect), which reads it back, so a
// test can compare pulses as strings.
struct Described final : pw::VibrationEffect {
    explicit Described(std::string text) : what(std::move(text)) {}
    std::string what;
};

/// Every pulse the game asks for, as "one-shot MS" or "waveform N steps".
struct Recorded {
    std::vector<std::string> pulses;
    long count(const std::string& what) const { return std::count(pulses.begin(), pulses.end(), what); }
};

// One object is both the service and the factory, so the effects it is asked to play are the ones
// it made. The cast to Described relies on that: a reference dynamic_cast throws std::bad_cast for
// another type.
class RecordingVibrator final : public pw::VibratorService, public pw::VibrationEffectFactory {
public:
    // Keeps a reference, not a copy, so the Recorded must outlive the vibrator.
    explicit RecordingVibrator(Recorded& out) : _out(out) {}
    // The "plain" prefix keeps pulses requested without an effect apart from the texts the test
    // counts; one such call would still raise the total.
    void vibrate(std::int64_t milliseconds) override { _out.pulses.push_back("plain " + std::to_string(milliseconds)); }
    void vibrate(std::span<const std::int64_t> pattern, std::int32_t) override {
        _out.pulses.push_back("plain pattern " + std::to_string(pattern.size()));
    }
    void vibrate(const pw::VibrationEffect& effect) override { _out.pulses.push_back(dynamic_cast<const Described&>(effect).what); }
    void cancel() override {}
    // Making an effect records nothing; the text is added when the effect is played.
    std::shared_ptr<pw::VibrationEffect> createOneShot(std::int64_t milliseconds, std::int32_t) override {
        return std::make_shared<Described>("one-shot " + std::to_string(milliseconds));
    }
    std::shared_ptr<pw::VibrationEffect> createWaveform(std::span<const std::int64_t> timings, std::int32_t) override {
        return std::make_shared<Described>("waveform " + std::to_string(timings.size()) + " steps");
    }
    std::shared_ptr<pw::VibrationEffect> createWaveform(std::span<const std::int64_t> timings, std::span<const std::int32_t>,
                                                        std::int32_t) override {
        return std::make_shared<Described>("waveform " + std::to_string(timings.size()) + " steps");
    }

private:
    Recorded& _out;
};

// The record is declared before the session, so it is destroyed after it and the vibrator's
// reference holds while the session lives.
Recorded playLevelOne(bool vibrationOn) {
    Recorded recorded;
    GameSession session(pw::test::shippedSettings());
    EXPECT_TRUE(session.start());
    auto vibrator = std::make_shared<RecordingVibrator>(recorded);
    session.world().system<pw::HapticsAccess>().setPlatform({vibrator, vibrator, [] { return std::string("phone-026"); }});
    // Set in both runs, so the result does not hang on the switch's starting value.
    UserDataManager::Instance(session.world())->SetVibration(vibrationOn);
    PointerDriver driver(session.world(), [&session] {
        session.step();
        return true;
    });
    std::ostringstream out;
    Autoplay autoplay(session.world(), driver, out);
    // EXPECT, because ASSERT needs a function returning void; after a failed run the pulses so far
    // are still returned.
    EXPECT_EQ(autoplay.run(1), 0) << out.str();
    return recorded;
}

TEST(RoundVibration, APressTheFinishAndTheWinPulseWhileTheSwitchIsOn) {
    pw::Log::setEcho(false);
    const Recorded on = playLevelOne(true);
    EXPECT_GE(on.count("one-shot 20"), 2) << "a light pulse for each handle press (two hands at least)";
    EXPECT_EQ(on.count("one-shot 40"), 1) << "a medium pulse for the finish";
    EXPECT_EQ(on.count("waveform 4 steps"), 1) << "the success pattern for the win";
    // The 2 is the finish and the win: two presses make 2 + 2 = 4 pulses.
    EXPECT_EQ(on.pulses.size(), static_cast<std::size_t>(on.count("one-shot 20") + 2)) << "nothing else pulses";

    const Recorded off = playLevelOne(false);
    EXPECT_TRUE(off.pulses.empty()) << off.pulses.size() << " pulses with the switch off";
    // The checks above are EXPECTs, so a failed one still reaches this line and the echo comes
    // back.
    pw::Log::setEcho(true);
}

} // namespace
} // namespace pw::app
