// The shipped sounds, reached the way the game reaches them: every clip in the audio manager's
// catalogue exists, decodes, and is as long as its clip file says; the music "Background" is there,
// lasts at least 30 s and meets itself at the loop point; every effect the round plays is listed.

#include "app/GameSession.h"
#include "app/audio/ClipDecoder.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"
#include "game/audio/AudioConfig.h"
#include "game/audio/AudioManager.h"
#include "tests/support/ShippedSettings.h"

#include <gtest/gtest.h>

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
        EXPECT_GE(seconds, 30.0);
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
