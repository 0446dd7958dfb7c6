// The shipped sounds, reached the way the game reaches them: every clip in the audio manager's
// catalogue exists, decodes, and is as long as its clip file says; the music "Background" is there,
// lasts two minutes in stereo without repeating a shorter phrase, and meets itself at the loop point
// at near silence; every effect the round plays is listed.

#include "app/GameSession.h"
#include "app/audio/ClipDecoder.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"
#include "game/audio/AudioConfig.h"
#include "game/audio/AudioManager.h"
#include "tests/support/ShippedSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

namespace pw::app {
namespace {

using GameAssets::Scripts::GameManager::AudioManager;

TEST(SoundContentTest, EveryCatalogueClipExistsAndDecodes) {
    pw::Log::setEcho(false);
    GameSettings settings = pw::test::shippedSettings();
    GameSession session(settings);
    ASSERT_TRUE(session.start());
    const AudioManager* audio = AudioManager::Instance(session.world());
    ASSERT_NE(audio, nullptr);
    ASSERT_FALSE(audio->audioClips.empty());
    std::set<std::string> names;
    for (const auto& entry : audio->audioClips) {
        ASSERT_TRUE(entry && entry->clipSound);
        const pw::SoundClip& clip = *entry->clipSound;
        SCOPED_TRACE(clip.assetPath);
        names.insert(entry->clipName);
        ASSERT_FALSE(clip.file.empty());
        pw::Result<DecodedClip> decoded = ClipDecoder::decode(clip, settings.assetsFolder);
        ASSERT_TRUE(decoded) << decoded.error();
        EXPECT_EQ(decoded->channels, clip.channels);
        EXPECT_EQ(decoded->sampleRate, clip.sampleRate);
        const double seconds = static_cast<double>(decoded->samples.size()) / decoded->channels / decoded->sampleRate;
        EXPECT_NEAR(seconds, clip.length, 0.01);
        if (entry->clipName != "Background") continue;
        // Two minutes before it repeats, in stereo, and not a short phrase over and over: each
        // half-minute differs from the one before it, and the two channels differ.
        EXPECT_GE(seconds, 120.0);
        ASSERT_EQ(decoded->channels, 2);
        const auto rate = static_cast<std::size_t>(decoded->sampleRate);
        const auto differs = [&](std::size_t a, std::size_t b, std::size_t frames, int channelB) {
            double diff = 0.0, level = 0.0;
            for (std::size_t i = 0; i < frames; ++i) {
                const double x = decoded->samples[2 * (a + i)], y = decoded->samples[2 * (b + i) + static_cast<std::size_t>(channelB)];
                diff += (x - y) * (x - y);
                level += x * x;
            }
            return std::sqrt(diff / level);
        };
        for (std::size_t half = 1; half < 4; ++half) EXPECT_GT(differs((half - 1) * 30 * rate, half * 30 * rate, 30 * rate, 0), 0.5) << half;
        EXPECT_GT(differs(10 * rate, 10 * rate, 10 * rate, 1), 0.2) << "left and right";
        // A loop point at near silence on both sides cannot click.
        EXPECT_LT(std::abs(decoded->samples.front()), 300);
        EXPECT_LT(std::abs(decoded->samples.back()), 300);
    }
    for (std::string_view name : {std::string_view("Background"), AudioManager::PRESS, AudioManager::RELEASE,
                                  AudioManager::FINISH, AudioManager::WIN}) {
        EXPECT_TRUE(names.count(std::string(name))) << name;
    }
    pw::Log::setEcho(true);
}

TEST(SoundContentTest, AFileThatIsNotOggVorbisIsNamedInTheError) {
    const pw::Result<DecodedClip> decoded = ClipDecoder::decodeFile(POSEWISE_ASSET_DIR "/scenes/Game.json");
    ASSERT_FALSE(decoded);
    EXPECT_NE(decoded.error().find("scenes/Game.json"), std::string::npos);
    EXPECT_FALSE(ClipDecoder::decodeFile(POSEWISE_ASSET_DIR "/sounds/Nothing.ogg"));
}

} // namespace
} // namespace pw::app
