// The device backend heard through OpenAL Soft's loopback device: voices sound at their volume,
// overlap, stop, loop, and run faster with a higher pitch.

#include "app/audio/OpenAlAudioBackend.h"

#include "app/audio/ClipDecoder.h"

#include "engine/audio/SoundClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace pw::app {
namespace {

constexpr int RATE = 44100;
constexpr double SILENT_PEAK = 4.0;

// A mono sine at half of full scale, so two of them together peak at 1.0 at most.
std::shared_ptr<pw::SoundClip> tone(const std::string& name, double hz, double seconds) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * RATE));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / RATE));
    return pw::SoundClip::fromSamples(name, std::move(samples), 1, RATE);
}

class OpenAlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        backend = OpenAlAudioBackend::openLoopback(POSEWISE_ASSET_DIR, RATE, why);
        // A fatal failure here makes the test framework skip the test body, so no test runs with a
        // null backend.
        ASSERT_TRUE(backend) << why;
    }
    /// RMS of the next `seconds` of the mix.
    double listen(double seconds) {
        std::vector<std::int16_t> out;
        backend->render(static_cast<std::size_t>(seconds * RATE), out);
        // Summed as double because two full-scale squares, about 1.07e9 each, already reach the
        // limit of a 32-bit int.
        double sum = 0.0;
        for (std::int16_t s : out) sum += static_cast<double>(s) * s;
        return out.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(out.size()));
    }
    void start(pw::VoiceId voice, std::shared_ptr<pw::SoundClip> clip, float volume = 1.0f, bool loop = false,
               float pitch = 1.0f) {
        // The voice takes pitch before loop, the reverse of this helper's parameters.
        backend->startVoice({voice, std::move(clip), volume, pitch, loop, 0.0f});
    }

    std::unique_ptr<OpenAlAudioBackend> backend;
    std::shared_ptr<pw::SoundClip> low = tone("Low", 440.0, 1.0);
    std::shared_ptr<pw::SoundClip> high = tone("High", 660.0, 1.0);
};

TEST_F(OpenAlAudioBackendTest, VoicesOverlapAndStop) {
    EXPECT_LT(listen(0.05), SILENT_PEAK);
    start(1, low);
    listen(0.02);
    const double one = listen(0.1);
    EXPECT_GT(one, 1000.0);
    start(2, high);
    listen(0.02);
    const double two = listen(0.1);
    EXPECT_NEAR(two, one * std::sqrt(2.0), one * 0.15) << "two tones of equal level";
    backend->stopVoice(1);
    backend->stopVoice(2);
    backend->stopVoice(99);  // unknown: ignored
    listen(0.03);  // the stop's fade
    EXPECT_LT(listen(0.1), SILENT_PEAK);
}

TEST_F(OpenAlAudioBackendTest, VolumeScalesAndZeroIsSilent) {
    start(1, low);
    listen(0.02);
    const double full = listen(0.1);
    backend->setVoiceVolume(1, 0.5f);
    listen(0.05);
    EXPECT_NEAR(listen(0.1), full / 2.0, full * 0.08);
    backend->setVoiceVolume(1, 0.0f);
    listen(0.05);
    EXPECT_LT(listen(0.1), SILENT_PEAK);
}

TEST_F(OpenAlAudioBackendTest, ALoopingVoiceOutlivesItsClipAndAOneShotEnds) {
    start(1, tone("Short", 440.0, 0.1), 1.0f, true);
    start(2, tone("Once", 660.0, 0.1), 1.0f, false);
    listen(0.3);
    const double looping = listen(0.1);
    EXPECT_GT(looping, 1000.0);
    backend->stopVoice(1);
    listen(0.03);  // the stop's fade
    EXPECT_LT(listen(0.1), SILENT_PEAK) << "the one-shot has ended";
}

// A voice stopped mid-wave fades over the next update instead of dropping to silence in one
// sample: no 1 ms block ends more than 15 dB below the one before it.
TEST_F(OpenAlAudioBackendTest, AStoppedVoiceFadesInsteadOfClicking) {
    start(1, low);
    listen(0.1);
    backend->stopVoice(1);
    std::vector<std::int16_t> out;
    backend->render(RATE / 120, out);  // one frame of the game at 120 frames a second
    backend->render(RATE / 120, out);
    const auto blockRms = [&](std::size_t block) {
        const std::size_t n = RATE / 1000;
        double sum = 0.0;
        for (std::size_t i = block * n; i < (block + 1) * n; ++i) sum += static_cast<double>(out[2 * i]) * out[2 * i];
        return std::sqrt(sum / static_cast<double>(n));
    };
    const std::size_t blocks = out.size() / 2 / (RATE / 1000);
    EXPECT_GT(blockRms(2), 1000.0) << "still fading 2 ms after the stop";
    for (std::size_t b = 0; b + 1 < blocks; ++b) {
        if (blockRms(b) > 300.0) {
            EXPECT_GT(blockRms(b + 1), blockRms(b) * 0.178) << "block " << b;
        }
    }
    EXPECT_LT(blockRms(blocks - 1), SILENT_PEAK);
}

TEST_F(OpenAlAudioBackendTest, HigherPitchEndsSooner) {
    start(1, tone("Fast", 440.0, 0.4), 1.0f, false, 2.0f);
    EXPECT_GT(listen(0.15), 1000.0);
    listen(0.07);
    EXPECT_LT(listen(0.1), SILENT_PEAK) << "0.4 s at double speed is over after 0.2 s";
}

// Samples decoded elsewhere (the page decodes its music in slices) play as the clip's own: its file
// is never read, and a clip already held keeps what it has.
TEST_F(OpenAlAudioBackendTest, ADecodedClipKeptPlaysWithoutItsFile) {
    auto music = pw::SoundClip::ofLength("Music", 1.0f, 1, RATE);
    music->file = "sounds/NotThere.ogg";
    const pw::Result<DecodedClip> decoded = ClipDecoder::decode(*tone("Decoded", 440.0, 1.0), POSEWISE_ASSET_DIR);
    ASSERT_TRUE(decoded);
    backend->keepDecoded(music, decoded.value());
    backend->keepDecoded(music, DecodedClip{});
    start(1, music);
    listen(0.02);
    EXPECT_GT(listen(0.1), 1000.0);
}

} // namespace
} // namespace pw::app
