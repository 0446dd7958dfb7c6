/*
 * Drives a SoundSource through whole frames of a World and compares what it reports with what
 * reached the audio device. The fixture hands one SilentAudioBackend to the world's SoundPlayback
 * and keeps a pointer to it, so tests can read the recorded calls and the voices still sounding.
 * play, playOneShot and stop act at once, while changes to volume, pitch and mute go out with the
 * next step. Clip ends are measured on the world's clock, so time scale and pitch both matter.
 */
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundPlayback.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/support/Frame.h"

#include <gtest/gtest.h>

namespace pw {
namespace {

using pw::test::FRAME;
using Kind = AudioCall::Kind;

class SoundSourceTest : public ::testing::Test {
protected:
    World world;
    std::shared_ptr<SilentAudioBackend> device = std::make_shared<SilentAudioBackend>();
    // Not a whole number of frames, so that ending one frame early or late shows.
    std::shared_ptr<SoundClip> music = SoundClip::ofLength("Background", 2.004f);
    SoundSource* source = nullptr;

    void SetUp() override {
        world.system<SoundPlayback>().setBackend(device);
        source = &world.createObject("Music").addComponent<SoundSource>();
        source->clip = music;
    }
    // The first frame whose game time reaches start + length is the one that falls silent.
    static void expectSilentAfter(double elapsed, double length, double frame) {
        // The small allowance below absorbs rounding in the summed clock. The upper bound is
        // strict: a clip that ends one whole frame late fails.
        EXPECT_GE(elapsed, length - 1e-5);
        EXPECT_LT(elapsed, length + frame);
    }
    // Steps whole frames and returns the game time at which the source fell silent, or -1.
    double runUntilSilent(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame count, so a quotient just under a
        // whole number does not lose a frame. The seconds are unscaled: at half time scale, 10 of
        // them cover only 5 seconds of game time.
        for (int frames = static_cast<int>(seconds / FRAME + 0.5f); frames > 0; --frames) {
            world.step(FRAME);
            if (!source->isPlaying()) return world.clock().time;
        }
        // Game time does not go below zero here, so -1 cannot be mistaken for a real end. Callers
        // that expect an end check for it before subtracting.
        return -1.0;
    }
};

// A long headless run plays thousands of effects; the record keeps the newest, in order.
TEST(SilentAudioBackendTest, KeepsTheNewestCallsAndNoMore) {
    SilentAudioBackend device;
    // Enough calls to overflow the record several times, with 7 extra so that the run does not end
    // on a multiple of the limit. The loop index serves as voice id, which makes a lost or
    // reordered call visible as a jump in the ids.
    const std::size_t played = SilentAudioBackend::CALLS_KEPT * 5 + 7;
    for (std::size_t i = 0; i < played; ++i) device.setVoiceVolume(static_cast<VoiceId>(i), 1.0f);
    // The record may grow past the limit but must stay below twice that size, so old calls can be
    // dropped in batches and not one by one.
    ASSERT_GE(device.calls().size(), SilentAudioBackend::CALLS_KEPT);
    EXPECT_LT(device.calls().size(), 2 * SilentAudioBackend::CALLS_KEPT);
    EXPECT_EQ(device.calls().back().voice, static_cast<VoiceId>(played - 1));
    for (std::size_t i = 1; i < device.calls().size(); ++i)
        EXPECT_EQ(device.calls()[i].voice, device.calls()[i - 1].voice + 1) << "in order, none missing";
}

TEST_F(SoundSourceTest, NonLoopingClipStopsAfterItsLengthInGameTime) {
    struct Case {
        float timeScale;
        float pitch;
        double silentAt;  // game seconds after the play
    };
    // Pitch changes how fast the clip is used up: 2.004 / 2 = 1.002 and 2.004 / 0.5 = 4.008. Time
    // scale leaves the length in game time alone, but makes each frame shorter on that clock,
    // hence the scaled frame in the last check.
    for (const Case& c : {Case{1.0f, 1.0f, 2.004}, Case{0.5f, 1.0f, 2.004}, Case{1.0f, 2.0f, 1.002}, Case{1.0f, 0.5f, 4.008}}) {
        SCOPED_TRACE("time scale " + std::to_string(c.timeScale) + ", pitch " + std::to_string(c.pitch));
        world.clock().timeScale = c.timeScale;
        source->pitch = c.pitch;
        world.step(FRAME);
        const double started = world.clock().time;
        source->play();
        EXPECT_TRUE(source->isPlaying());
        const double silent = runUntilSilent(10.0f);
        ASSERT_GE(silent, 0.0) << "still playing";
        expectSilentAfter(silent - started, c.silentAt, FRAME * c.timeScale);
    }
    EXPECT_EQ(device->soundingVoices().size(), 0u) << "every voice that ran out was released";
}

// Plays its object's source from inside a frame, as game code does.
class PlayOnFirstFrame : public Component {
public:
    double playedAt = -1.0;

protected:
    void everyFrame() override {
        // A start time of zero or more marks the play as done; without this guard the clip would
        // restart each frame and never end.
        if (playedAt >= 0.0) return;
        object().component<SoundSource>()->play();
        playedAt = world().clock().time;
    }
};

TEST_F(SoundSourceTest, ClipStartedInsideAFrameAlsoLastsItsLength) {
    auto& starter = source->object().addComponent<PlayOnFirstFrame>();
    // The play has to happen within the first step, since runUntilSilent would take a source that
    // has not started yet for one that has finished.
    const double silent = runUntilSilent(3.0f);
    ASSERT_GE(starter.playedAt, 0.0);
    expectSilentAfter(silent - starter.playedAt, 2.004, FRAME);
}

TEST_F(SoundSourceTest, PausedGameTimeHoldsTheClip) {
    source->play();
    world.clock().timeScale = 0.0f;
    // The frames still run, but the clock adds nothing, so the clip neither ends nor advances.
    EXPECT_EQ(runUntilSilent(5.0f), -1.0);
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

TEST_F(SoundSourceTest, LoopingClipKeepsPlayingAndWrapsItsTime) {
    source->loop = true;
    source->play();
    EXPECT_EQ(runUntilSilent(5.0f), -1.0);
    // Two full rounds take 4.008 of the 5 seconds, which leaves about 0.992; the margin of two
    // frames covers the difference from 1.
    EXPECT_NEAR(source->time(), 1.0f, 2 * FRAME);
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(SoundSourceTest, PlayRestartsFromTheBeginning) {
    source->play();
    for (int i = 0; i < 120; ++i) world.step(FRAME);
    EXPECT_NEAR(source->time(), 1.0f, 1e-3f);
    source->play();
    EXPECT_EQ(source->time(), 0.0f);
    // The second play stops the first voice before it counts as restarted, so two starts and one
    // stop leave a single voice.
    EXPECT_EQ(device->count(Kind::Start), 2u);
    EXPECT_EQ(device->count(Kind::Stop), 1u);
    EXPECT_EQ(device->soundingVoices().size(), 1u);
}

TEST_F(SoundSourceTest, PlayOneShotKeepsTheClipAndPlaysAlongside) {
    auto click = SoundClip::ofLength("Click", 0.5f);
    source->playOneShot(click, 0.5f);
    EXPECT_EQ(source->clip, music);
    // One-shots count as playing even though the source's own clip has not been started.
    EXPECT_TRUE(source->isPlaying());
    source->play();
    source->playOneShot(click);
    EXPECT_EQ(device->soundingVoices().size(), 3u);
    // Three calls and no stop among them: play leaves a running one-shot alone, and a second
    // one-shot leaves both others alone.
    ASSERT_EQ(device->calls().size(), 3u);
    EXPECT_EQ(device->calls()[0].clip, "Click");
    EXPECT_FLOAT_EQ(device->calls()[0].value, 0.5f);
    EXPECT_EQ(device->calls()[1].clip, "Background");

    // 0.6 seconds outlast the 0.5 second clicks but not the 2.004 second clip.
    const double endsAt = runUntilSilent(0.6f);
    EXPECT_EQ(endsAt, -1.0) << "the clip goes on after the one-shots ended";
    EXPECT_EQ(device->soundingVoices().size(), 1u);
    EXPECT_EQ(source->clip, music);
}

TEST_F(SoundSourceTest, SilentBackendRecordsStartsChangesAndStops) {
    source->loop = true;
    source->volume = 0.8f;
    source->play();
    world.step(FRAME);
    source->volume = 3.0f;  // clamped for the device
    source->pitch = 1.5f;
    world.step(FRAME);
    source->mute = true;
    world.step(FRAME);
    // This idle frame is what the count of five below guards: resending an unchanged value would
    // add a sixth call.
    world.step(FRAME);  // nothing changed: nothing sent
    source->stop();

    const std::vector<AudioCall>& calls = device->calls();
    ASSERT_EQ(calls.size(), 5u);
    const VoiceId voice = calls[0].voice;
    EXPECT_EQ(calls[0].kind, Kind::Start);
    EXPECT_EQ(calls[0].clip, "Background");
    EXPECT_FLOAT_EQ(calls[0].value, 0.8f);
    EXPECT_TRUE(calls[0].loop);
    EXPECT_EQ(calls[1].kind, Kind::Volume);
    // The device gets 1 for a volume of 3, and below it gets 0 for mute, which is sent as a volume
    // change and not as a stop.
    EXPECT_FLOAT_EQ(calls[1].value, 1.0f);
    EXPECT_EQ(calls[2].kind, Kind::Pitch);
    EXPECT_FLOAT_EQ(calls[2].value, 1.5f);
    EXPECT_EQ(calls[3].kind, Kind::Volume);
    EXPECT_FLOAT_EQ(calls[3].value, 0.0f);
    EXPECT_EQ(calls[4].kind, Kind::Stop);
    // One voice id throughout shows that the changes were applied to the running voice, with no
    // restart.
    for (const AudioCall& call : calls) EXPECT_EQ(call.voice, voice);
    EXPECT_TRUE(device->soundingVoices().empty());
}

TEST_F(SoundSourceTest, SwitchingTheObjectOffStopsTheSoundAndPlayOnStartResumesIt) {
    source->playOnStart = true;
    source->play();
    // The voice is released straight away, with no step in between.
    source->object().setOwnActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(device->soundingVoices().empty());

    // Clearing the log first ties the message found below to this refused play.
    Log::clear();
    source->play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Log::contains("audio: [source \"Music\"] cannot play while switched off"));

    // The refused play is not queued; it is playOnStart that starts the sound again on switching
    // on.
    source->object().setOwnActive(true);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(SoundSourceTest, PlayWithoutAClipLogsAndStaysSilent) {
    source->clip.reset();
    Log::clear();
    source->play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Log::contains("audio: [source \"Music\"] has no clip to play"));
    EXPECT_EQ(device->count(Kind::Start), 0u);
}

} // namespace
} // namespace pw
