// The haptic kinds against a recording vibrator on a level with effects (26) and one without
// (25), the system level read from the description, and what happens without a vibrator.

#include "engine/core/Log.h"
#include "game/audio/AndroidVibration.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using GameAssets::Scripts::GameManager::AndroidVibration;
using GameAssets::Scripts::General::VibrationType;

// Joins values with commas and no trailing one: {0, 20, 80} gives "0,20,80", and an empty span
// gives an empty string.
template <class T>
std::string list(std::span<const T> values) {
    std::ostringstream out;
    for (std::size_t i = 0; i < values.size(); ++i) out << (i ? "," : "") << values[i];
    return out.str();
}

// Effects and vibrator calls written as one line each, in order.
struct Recording {
    // The vibrator and the effect factory of one phone append to the same list, so a test also
    // sees that an effect was created before it was played.
    std::vector<std::string> calls;
};

// Carries the text of the call that made it, so that playing the effect can be written with its
// full arguments.
class RecordedEffect final : public pw::VibrationEffect {
public:
    explicit RecordedEffect(std::string text) : what(std::move(text)) {}
    std::string what;
};

class RecordingEffects final : public pw::VibrationEffectFactory {
public:
    explicit RecordingEffects(std::shared_ptr<Recording> r) : _r(std::move(r)) {}
    std::shared_ptr<pw::VibrationEffect> createOneShot(std::int64_t ms, std::int32_t amplitude) override {
        return make("oneShot(" + std::to_string(ms) + "," + std::to_string(amplitude) + ")");
    }
    std::shared_ptr<pw::VibrationEffect> createWaveform(std::span<const std::int64_t> t, std::int32_t repeat) override {
        return make("waveform([" + list(t) + "]," + std::to_string(repeat) + ")");
    }
    std::shared_ptr<pw::VibrationEffect> createWaveform(std::span<const std::int64_t> t, std::span<const std::int32_t> a,
                                                        std::int32_t repeat) override {
        return make("waveform([" + list(t) + "],[" + list(a) + "]," + std::to_string(repeat) + ")");
    }

private:
    std::shared_ptr<pw::VibrationEffect> make(std::string what) {
        // The text is logged by copy first, since the next line moves it into the effect.
        _r->calls.push_back("create " + what);
        return std::make_shared<RecordedEffect>(std::move(what));
    }
    std::shared_ptr<Recording> _r;
};

class RecordingVibrator final : public pw::VibratorService {
public:
    explicit RecordingVibrator(std::shared_ptr<Recording> r) : _r(std::move(r)) {}
    void vibrate(std::int64_t ms) override { _r->calls.push_back("vibrate(" + std::to_string(ms) + ")"); }
    void vibrate(std::span<const std::int64_t> pattern, std::int32_t repeat) override {
        _r->calls.push_back("vibrate([" + list(pattern) + "]," + std::to_string(repeat) + ")");
    }
    void vibrate(const pw::VibrationEffect& effect) override {
        // The reference cast throws if the effect did not come from RecordingEffects, so a foreign
        // effect fails the test instead of being logged wrongly.
        _r->calls.push_back("vibrate(" + dynamic_cast<const RecordedEffect&>(effect).what + ")");
    }
    void cancel() override { _r->calls.push_back("cancel()"); }

private:
    std::shared_ptr<Recording> _r;
};

// The haptics under test on a recording platform. The description callback captures `this` to
// count its reads, so a Phone has to stay where it was built for as long as its haptics are used.
struct Phone {
    explicit Phone(std::string description, bool withVibrator = true) {
        pw::HapticsPlatform platform;
        // Without a vibrator the field keeps its default, while the effect factory is still
        // supplied.
        if (withVibrator) platform.vibrator = std::make_shared<RecordingVibrator>(recording);
        platform.effects = std::make_shared<RecordingEffects>(recording);
        platform.operatingSystemDescription = [this, description] {
            ++descriptionReads;
            return description;
        };
        haptics = std::make_unique<AndroidVibration>(std::move(platform));
    }
    // Hands over the calls and leaves the list empty, so each take shows only what happened since
    // the one before.
    std::vector<std::string> take() { return std::exchange(recording->calls, {}); }

    // The initialisers here run before the constructor's body, so the recording already exists
    // when the vibrator and factory receive it.
    std::shared_ptr<Recording> recording = std::make_shared<Recording>();
    int descriptionReads = 0;
    std::unique_ptr<AndroidVibration> haptics;
};

using Calls = std::vector<std::string>;

// One kind and the exact calls it should cause: `level26` with effects, `level25` with bare
// durations.
struct HapticCase {
    VibrationType type;
    Calls level26;
    Calls level25;
};

TEST(AndroidVibrationTest, HapticKindsOnLevelsWithAndWithoutEffects) {
    // Waveform entries alternate pause and pulse, each paired with an amplitude. Success,
    // [0,20,20,80] with [0,40,0,255], starts at once, pulses 20 ms at 40, rests 20 ms, then pulses
    // 80 ms at 255. The -1 means no repeat. At level 25 the same timings go out without
    // amplitudes. The last row casts 7, which none of the other rows use, and expects silence on
    // both phones.
    const std::vector<HapticCase> cases = {
        {VibrationType::Selection, {"create oneShot(20,40)", "vibrate(oneShot(20,40))"}, {"vibrate(20)"}},
        {VibrationType::LightImpact, {"create oneShot(20,40)", "vibrate(oneShot(20,40))"}, {"vibrate(20)"}},
        {VibrationType::MediumImpact, {"create oneShot(40,120)", "vibrate(oneShot(40,120))"}, {"vibrate(40)"}},
        {VibrationType::HeavyImpact, {"create oneShot(80,255)", "vibrate(oneShot(80,255))"}, {"vibrate(80)"}},
        {VibrationType::Success,
         {"create waveform([0,20,20,80],[0,40,0,255],-1)", "vibrate(waveform([0,20,20,80],[0,40,0,255],-1))"},
         {"vibrate([0,20,20,80],-1)"}},
        {VibrationType::Warning,
         {"create waveform([0,80,20,40],[0,255,0,120],-1)", "vibrate(waveform([0,80,20,40],[0,255,0,120],-1))"},
         {"vibrate([0,80,20,40],-1)"}},
        {VibrationType::Failure,
         {"create waveform([0,40,20,40,20,80,20,20],[0,120,0,120,0,255,0,40],-1)",
          "vibrate(waveform([0,40,20,40,20,80,20,20],[0,120,0,120,0,255,0,40],-1))"},
         {"vibrate([0,40,20,40,20,80,20,20],-1)"}},
        {static_cast<VibrationType>(7), {}, {}},
    };
    Phone newer("Android OS 8.0.0 / API-26 (OPR6.170623.013)");
    Phone older("Android OS 7.1.2 / API-25 (NJH47F)");
    // Both phones serve the whole table; taking the calls after every row keeps one kind's calls
    // out of the next comparison.
    for (const HapticCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        newer.haptics->Haptic(c.type);
        older.haptics->Haptic(c.type);
        EXPECT_EQ(newer.take(), c.level26);
        EXPECT_EQ(older.take(), c.level25);
    }
}

TEST(AndroidVibrationTest, PlainCallsIgnoreTheLevel) {
    Phone phone("Android OS 12 / API-31 (SP1A)");
    // A bare 40 ms call is expected even at level 31, with no effect created.
    phone.haptics->Vibrate();
    const std::int64_t pattern[] = {0, 10, 5, 10};
    // The pattern call does depend on the level: at 31 it becomes a waveform effect, while the
    // older phone below gets the pattern directly. The 2 is the index to repeat from, so the last
    // two entries, 5 and 10, go on until a cancel.
    phone.haptics->AndroidVibrate(pattern, 2);
    phone.haptics->AndroidCancelVibrations();
    EXPECT_EQ(phone.take(), (Calls{"vibrate(40)", "create waveform([0,10,5,10],2)", "vibrate(waveform([0,10,5,10],2))",
                                   "cancel()"}));
    Phone older("API-25 ");
    older.haptics->AndroidVibrate(pattern, 2);
    EXPECT_EQ(older.take(), Calls{"vibrate([0,10,5,10],2)"});
}

TEST(AndroidVibrationTest, LevelIsTheThreeCharactersAfterTheFirstDash) {
    // "31 " and "29 " read as numbers despite the space. "b A" from the first dash and "9 (" from
    // a one-digit level do not, and give 0. So do a description without a dash and one with fewer
    // than three characters after it.
    const std::vector<std::pair<std::string, int>> cases = {
        {"Android OS 12 / API-31 (SP1A.210812)", 31},
        {"Android OS 10 / API-29 ", 29},
        {"a-b API-30 (x)", 0},   // the first dash counts
        {"Android OS 2.0 / API-9 (x)", 0},
        {"Android OS 10", 0},
        {"API-2", 0},
        {"", 0},
    };
    for (const auto& [description, level] : cases) {
        EXPECT_EQ(AndroidVibration::ParseSdkVersion(description), level) << description;
    }
}

TEST(AndroidVibrationTest, LevelIsReadOnlyOnce) {
    Phone phone("API-26 (x)");
    // -1 stands for a level not read yet; building the haptics does not read it.
    EXPECT_EQ(phone.haptics->SdkVersion(), -1);
    phone.haptics->Haptic(VibrationType::HeavyImpact);
    phone.haptics->Haptic(VibrationType::Success);
    phone.haptics->Vibrate();
    // Three calls, two of them needing the level, share a single read of the description.
    EXPECT_EQ(phone.descriptionReads, 1);
    EXPECT_EQ(phone.haptics->SdkVersion(), 26);
}

TEST(AndroidVibrationTest, NoVibratorOrAnUnreadableLevelDoesNothingAndSaysSoOnce) {
    pw::Log::setEcho(false);
    // Each pair breaks one condition only: the first has a vibrator but no dash in its
    // description, the second a readable level but no vibrator.
    for (auto [description, vibrator] : {std::pair{"Linux 6.1 x86_64", true}, std::pair{"API-30 (x)", false}}) {
        SCOPED_TRACE(description);
        // Cleared before the phone is built, so a line logged during construction would count
        // towards the single one allowed.
        pw::Log::clear();
        Phone phone(description, vibrator);
        phone.haptics->Vibrate();
        phone.haptics->Haptic(VibrationType::Failure);
        phone.haptics->AndroidCancelVibrations();
        EXPECT_TRUE(phone.take().empty());
        EXPECT_EQ(pw::Log::lines().size(), 1u);
        EXPECT_TRUE(pw::Log::lines().front().text.starts_with("haptics: ["));
    }
    // The log is shared by the whole process, so the echo is turned back on for the tests that
    // follow.
    pw::Log::setEcho(true);
}

} // namespace
