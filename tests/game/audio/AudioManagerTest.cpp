// The audio manager in a world stepped frame by frame: the saved switches become volumes at
// creation and the icons show them, "Background" starts when music is on at creation or switched
// on later, the three buttons flip and save their switches and icons, and named clips play once or
// repeat on scaled game time.

#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundPlayback.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/core/MemoryPrefsBackend.h"
#include "engine/core/PrefsStore.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "game/audio/AudioAsset.h"
#include "game/audio/AudioConfig.h"
#include "game/audio/AudioManager.h"
#include "game/data/UserDataManager.h"
#include "tests/support/Frame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using GameAssets::Scripts::GameManager::AudioManager;
using GameAssets::Scripts::GameManager::UserDataManager;
using GameAssets::Scripts::GameModel::AudioAsset;
using GameAssets::Scripts::GameModel::AudioConfig;
using Kind = pw::AudioCall::Kind;

using pw::test::FRAME;

// The silent backend, noting the game time of every start.
class TimedBackend final : public pw::SilentAudioBackend {
public:
    // Holds the world by reference, so a backend serves just the world it was made with; start()
    // makes a new pair each time.
    explicit TimedBackend(const pw::World& world) : _world(world) {}
    void startVoice(const pw::VoiceStart& start) override {
        // The base records the call and the lines below add its time, so startTimes[i] belongs to
        // the i-th recorded start as long as both are cleared together.
        SilentAudioBackend::startVoice(start);
        startTimes.push_back(_world.clock().time);
    }
    void stopVoice(pw::VoiceId voice) override {
        SilentAudioBackend::stopVoice(voice);
        stopTimes.push_back(_world.clock().time);
    }
    // Game time in seconds, already scaled by the clock's timeScale. The base's clear() knows
    // nothing of these two lists, so a test that measures times must empty them itself.
    std::vector<double> startTimes;
    std::vector<double> stopTimes;

private:
    const pw::World& _world;
};

// The entry's name and the clip's own name are separate: PlaySoundLoop is given the first, the
// backend reports the second. Tests give them different values to see which entry was picked.
std::shared_ptr<AudioConfig> entry(const std::string& name, std::shared_ptr<pw::SoundClip> clip) {
    auto config = std::make_shared<AudioConfig>();
    config->clipName = name;
    config->clipSound = std::move(clip);
    return config;
}

// A sprite with a name and no picture; the icon checks compare names alone.
std::shared_ptr<pw::Sprite> sprite(const std::string& name) {
    auto s = std::make_shared<pw::Sprite>();
    s->name = name;
    return s;
}

// Everything on by default, so a test names just the switches it wants off.
struct Switches {
    bool sound = true;
    bool music = true;
    bool vibration = true;
};

// Builds a world with user data, two sound sources, three buttons with icons and the audio
// manager. A test changes the catalogue if it needs to, calls start(), then presses buttons or
// calls the manager, steps frames and reads the backend's record.
class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        pw::Log::setEcho(false);
        pw::Log::clear();
        icons->uiSoundOn = sprite("SoundOn");
        icons->uiSoundOff = sprite("SoundOff");
        icons->uiMusicOn = sprite("MusicOn");
        icons->uiMusicOff = sprite("MusicOff");
        icons->uiVibrationOn = sprite("VibrationOn");
        icons->uiVibrationOff = sprite("VibrationOff");
    }
    void TearDown() override {
        // The world goes while the store, icons and clips that its components use still exist, and
        // before echo is back on, so that nothing logged on the way down is printed.
        world.reset();
        pw::Log::setEcho(true);
    }

    /// A start of the game with these saved switches; `soundButton` false leaves the sound button unset.
    AudioManager& start(Switches saved = {}, bool soundButton = true) {
        world = std::make_unique<pw::World>();
        // Opened before the user data manager is added, so that its saves go to the fixture's
        // memory store.
        world->prefs().open(store);
        backend = std::make_shared<TimedBackend>(*world);
        world->system<pw::SoundPlayback>().setBackend(backend);
        UserDataManager& data = world->createObject("UserData").addComponent<UserDataManager>();
        // Setters are called just for switches that differ from the fresh record. What they log is
        // wiped at the end of start().
        if (data.userDataSave.sound != saved.sound) data.SetSound(saved.sound);
        if (data.userDataSave.music != saved.music) data.SetMusic(saved.music);
        if (data.userDataSave.vibration != saved.vibration) data.SetVibration(saved.vibration);

        pw::SceneObject& root = world->createObject("AudioManager");
        root.setOwnActive(false);  // created once the fields are in, as a scene file does
        sound = &world->createObject("Sound", &root.transform()).addComponent<pw::SoundSource>();
        music = &world->createObject("Music", &root.transform()).addComponent<pw::SoundSource>();
        music->loop = true;
        AudioManager& audio = root.addComponent<AudioManager>();
        audio.audioClips = catalogue;
        audio.audioAsset = icons;
        audio.audioSound = sound;
        audio.audioMusic = music;
        // Each tuple holds addresses of the manager's own fields, so assigning through btn and img
        // fills in the manager. Every image begins with "AuthorsIcon", a name no switch uses, so a
        // later "SoundOn" or "SoundOff" proves that the manager set it.
        for (auto [name, btn, img] : {std::tuple{"BtnSound", &audio.btnSound, &audio.imgSound},
                                      std::tuple{"BtnMusic", &audio.btnMusic, &audio.imgMusic},
                                      std::tuple{"BtnVibration", &audio.btnVibration, &audio.imgVibration}}) {
            pw::SceneObject& o = world->createObject(name);
            *img = &o.addComponent<pw::UiImage>();
            (*img)->sprite = sprite("AuthorsIcon");
            // Without the sound button its image is still made and set; only the button field
            // stays empty. The name becomes a std::string because comparing two char pointers
            // would compare addresses.
            if (soundButton || std::string(name) != "BtnSound") *btn = &o.addComponent<pw::UiButton>();
        }
        // Activation runs the manager's creation step, which needs the clips, icons, sources and
        // buttons assigned above.
        root.setOwnActive(true);
        // From here saves() counts only what the test itself causes.
        pw::Log::clear();
        return audio;
    }

    // FRAME is 1/120 s, so 120 frames make one second of real time.
    void steps(int frames) {
        for (int i = 0; i < frames; ++i) world->step(FRAME);
    }
    // Counts saves by the line logged for each, so the total grows over a test until the log is
    // cleared.
    int saves() const {
        int n = 0;
        for (const auto& line : pw::Log::lines()) n += line.text.starts_with("GAME DATA SAVED ===> ");
        return n;
    }
    // The clips' own names in the order they started, since the last backend->clear().
    std::vector<std::string> startedClips() const {
        std::vector<std::string> names;
        for (const auto& call : backend->calls()) {
            if (call.kind == Kind::Start) names.push_back(call.clip);
        }
        return names;
    }
    // Dereferences the instance unchecked, so call it only after start().
    const UserDataManager& data() const { return *UserDataManager::Instance(*world); }

    std::shared_ptr<pw::MemoryPrefsBackend> store = std::make_shared<pw::MemoryPrefsBackend>();
    std::shared_ptr<AudioAsset> icons = std::make_shared<AudioAsset>();
    // Thirty seconds is longer than any test here runs (about six at most), so the looping music
    // does not wrap and its position can be compared directly.
    std::shared_ptr<pw::SoundClip> background = pw::SoundClip::ofLength("Background", 30.0f);
    std::shared_ptr<pw::SoundClip> blip = pw::SoundClip::ofLength("Blip", 2.0f);
    // Built from the two clips above, which must therefore be declared first. Two entries share
    // the name "Blip", but the second holds a clip called "SecondBlip" of another length, so
    // picking the wrong one shows in the reported name.
    std::vector<std::shared_ptr<AudioConfig>> catalogue{entry("Background", background), entry("Blip", blip),
                                                        entry("Blip", pw::SoundClip::ofLength("SecondBlip", 1.0f))};
    std::unique_ptr<pw::World> world;
    std::shared_ptr<TimedBackend> backend;
    // Plain pointers to components the world owns: set by start() and valid until the world is
    // reset.
    pw::SoundSource* sound = nullptr;
    pw::SoundSource* music = nullptr;
};

TEST_F(AudioManagerTest, FirstStartPlaysBackgroundAtFullVolume) {
    AudioManager& audio = start();
    steps(2);
    EXPECT_EQ(sound->volume, 1.0f);
    EXPECT_EQ(music->volume, 1.0f);
    // Exactly one call: the saved volume is in place before the music starts, so it arrives inside
    // the start call and no separate volume call follows.
    ASSERT_EQ(backend->calls().size(), 1u);
    const pw::AudioCall& call = backend->calls().front();
    EXPECT_EQ(call.kind, Kind::Start);
    EXPECT_EQ(call.clip, "Background");
    EXPECT_EQ(call.value, 1.0f);
    EXPECT_TRUE(call.loop) << "the music source's own setting";
    EXPECT_EQ(music->clip, background);
    EXPECT_EQ(audio.imgMusic->sprite->name, "MusicOn") << "the icons show the saved switches at creation";
}

// The author's icon says "on"; a restart with the switches saved off must not.
TEST_F(AudioManagerTest, IconsShowTheSwitchesSavedOffAtCreation) {
    // No frame is stepped here, so the icons must be right as soon as creation is over.
    AudioManager& audio = start({.sound = false, .music = false, .vibration = false});
    EXPECT_EQ(audio.imgSound->sprite->name, "SoundOff");
    EXPECT_EQ(audio.imgMusic->sprite->name, "MusicOff");
    EXPECT_EQ(audio.imgVibration->sprite->name, "VibrationOff");
    EXPECT_EQ(saves(), 0) << "showing the icons saves nothing";
}

TEST_F(AudioManagerTest, MusicOffAtStartIsNotStartedAndSwitchedOnPlaysAtOnce) {
    AudioManager& audio = start({.sound = true, .music = false});
    steps(2);
    EXPECT_EQ(music->volume, 0.0f);
    EXPECT_FALSE(music->isPlaying());
    audio.btnMusic->firePress();
    steps(2);
    EXPECT_TRUE(data().userDataSave.music);
    EXPECT_EQ(music->volume, 1.0f);
    EXPECT_EQ(audio.imgMusic->sprite->name, "MusicOn");
    EXPECT_EQ(startedClips(), std::vector<std::string>{"Background"}) << "heard at once, not at the next scene";
    EXPECT_TRUE(music->isPlaying());
    // Off and on again with no frame between. The source is still playing, so the second press
    // must restore the volume without a new start.
    audio.btnMusic->firePress();
    audio.btnMusic->firePress();
    steps(2);
    EXPECT_EQ(startedClips().size(), 1u) << "a playing music is not started again";
}

TEST_F(AudioManagerTest, MusicButtonMutesThePlayingMusicWithoutStoppingIt) {
    AudioManager& audio = start();
    // One second audible and, after the press, one second muted.
    steps(120);
    audio.btnMusic->firePress();
    steps(120);
    EXPECT_FALSE(data().userDataSave.music);
    EXPECT_EQ(audio.imgMusic->sprite->name, "MusicOff");
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(backend->count(Kind::Stop), 0u);
    ASSERT_GE(backend->count(Kind::Volume), 1u);
    EXPECT_EQ(backend->calls().back().value, 0.0f);
    audio.btnMusic->firePress();
    steps(1);
    EXPECT_EQ(backend->calls().back().value, 1.0f);
    // 120 + 120 + 1 frames have passed, so the position is 2 s plus one frame: the muted second
    // counts too. A restart on the second press would give a value near zero.
    EXPECT_NEAR(music->time(), 2.0f + FRAME, 0.02f) << "audible again from where it has got to";
}

TEST_F(AudioManagerTest, SoundButtonTwiceSavesTwiceAndFlipsIconAndVolumeTwice) {
    AudioManager& audio = start();
    audio.btnSound->firePress();
    steps(1);
    // The log is not cleared between the presses, so the count goes from 1 to 2.
    EXPECT_EQ(saves(), 1);
    EXPECT_FALSE(data().userDataSave.sound);
    EXPECT_EQ(audio.imgSound->sprite->name, "SoundOff");
    EXPECT_EQ(sound->volume, 0.0f);
    audio.btnSound->firePress();
    steps(1);
    EXPECT_EQ(saves(), 2);
    EXPECT_TRUE(data().userDataSave.sound);
    EXPECT_EQ(audio.imgSound->sprite->name, "SoundOn");
    EXPECT_EQ(sound->volume, 1.0f);
}

TEST_F(AudioManagerTest, VibrationButtonFlipsAndSavesItsSwitchOnly) {
    AudioManager& audio = start();
    audio.btnVibration->firePress();
    steps(1);
    EXPECT_EQ(saves(), 1);
    EXPECT_FALSE(data().userDataSave.vibration);
    EXPECT_EQ(audio.imgVibration->sprite->name, "VibrationOff");
    EXPECT_EQ(sound->volume, 1.0f);
    EXPECT_EQ(music->volume, 1.0f);
}

// Creation has to skip the empty button field and still reach the others. The single handler on
// the music button also shows that none was added twice.
TEST_F(AudioManagerTest, AnUnsetButtonGetsNoHandlerAndTheOthersStillWork) {
    AudioManager& audio = start({}, false);
    EXPECT_FALSE(audio.btnSound);
    audio.btnMusic->firePress();
    EXPECT_FALSE(data().userDataSave.music);
    EXPECT_EQ(audio.btnMusic->pressHandlerCount(), 1u);
}

TEST_F(AudioManagerTest, FewerThanTwoLoopsPlayTheClipOnceOverWhatSounds) {
    AudioManager& audio = start();
    for (int loops : {1, 0, -3}) {
        SCOPED_TRACE(loops);
        // Each pass starts from an empty record, so one "Blip" means one start for this loop
        // count.
        backend->clear();
        audio.PlaySoundLoop("Blip", loops);
        steps(1);
        EXPECT_EQ(startedClips(), std::vector<std::string>{"Blip"});
        EXPECT_EQ(sound->clip, nullptr) << "a one-shot leaves the source's clip alone";
    }
    // 300 frames are 2.5 s, enough for the last two-second clip to run out.
    steps(300);
    EXPECT_FALSE(sound->isPlaying());
}

TEST_F(AudioManagerTest, ThreeLoopsOfATwoSecondClipStartEverySecondAndEndAtFour) {
    AudioManager& audio = start();
    // Lets the music settle before the record is emptied, so that what follows belongs to "Blip"
    // alone.
    steps(12);
    backend->clear();
    backend->startTimes.clear();
    backend->stopTimes.clear();
    const double t0 = world->clock().time;
    audio.PlaySoundLoop("Blip", 3);
    // Six seconds, two more than the sound should last, so that an extra fourth start would be
    // caught.
    steps(6 * 120);
    ASSERT_EQ(startedClips(), (std::vector<std::string>{"Blip", "Blip", "Blip"}));
    EXPECT_EQ(sound->clip, blip);
    // Starts are due at 0, 1 and 2 s. They can only happen on a frame, hence the tolerance of one
    // and a half frames.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(backend->startTimes[static_cast<std::size_t>(i)] - t0, i, 1.5 * FRAME);
    // Each start cuts the one before; the last runs its whole length.
    ASSERT_EQ(backend->stopTimes.size(), 3u);
    // The stops fall at 1 and 2 s, where the next start cuts the clip, and at 4 s, where the start
    // made at 2 s has played its full two seconds.
    EXPECT_NEAR(backend->stopTimes.back() - t0, 4.0, 1.5 * FRAME);
}

TEST_F(AudioManagerTest, RepetitionsFollowScaledGameTime) {
    AudioManager& audio = start();
    world->clock().timeScale = 0.5f;
    // The music already started during creation, so after this the list holds starts of "Blip"
    // alone.
    backend->startTimes.clear();
    const double t0 = world->clock().time;
    audio.PlaySoundLoop("Blip", 2);
    // 244 frames at half speed are about 1.017 s of game time: just past the second start, due at
    // 1 s. The backend notes game time, so the gap reads 1.0 and not 2.0.
    steps(2 * 120 + 4);  // two real seconds are one second of game time
    ASSERT_EQ(backend->startTimes.size(), 2u);
    EXPECT_NEAR(backend->startTimes[1] - t0, 1.0, 1.5 * FRAME);
}

TEST_F(AudioManagerTest, StopSoundDoesNotCancelARepetition) {
    AudioManager& audio = start();
    backend->clear();
    audio.PlaySoundLoop("Blip", 3);
    // Stops the sound 0.1 s in, well before the second start is due at 1 s.
    steps(12);
    audio.StopSound();
    EXPECT_FALSE(sound->isPlaying());
    // Now 132 frames, or 1.1 s, have passed: the second start has happened and the third, at 2 s,
    // has not, which makes two.
    steps(120);
    EXPECT_TRUE(sound->isPlaying()) << "the next step starts the sound again";
    EXPECT_EQ(startedClips().size(), 2u);
}

TEST_F(AudioManagerTest, StopMusicStopsOnlyAPlayingMusicSource) {
    AudioManager& audio = start();
    steps(1);
    audio.StopMusic();
    EXPECT_FALSE(music->isPlaying());
    // The second StopMusic finds a stopped source, so the backend must receive nothing more.
    const std::size_t calls = backend->calls().size();
    audio.StopMusic();
    EXPECT_EQ(backend->calls().size(), calls);
}

TEST_F(AudioManagerTest, CatalogueLookUpTakesTheFirstExactMatch) {
    AudioManager& audio = start();
    backend->clear();
    // Wrong case, a trailing space, an empty name and an absent one. The call after the loop
    // repeats the check with three loops, where a miss must not schedule repeats either.
    for (const char* unknown : {"blip", "Blip ", "", "Nothing"}) audio.PlaySoundLoop(unknown, 1);
    audio.PlaySoundLoop("Nothing", 3);
    steps(2);
    EXPECT_TRUE(startedClips().empty());
    audio.PlaySoundLoop("Blip", 1);
    steps(1);
    EXPECT_EQ(startedClips(), std::vector<std::string>{"Blip"}) << "the first of the two entries named Blip";
}

TEST_F(AudioManagerTest, NoBackgroundInTheCatalogueStartsNoMusic) {
    // Changed before start(), which hands the catalogue to the manager. The clip is still called
    // "Background" but its entry is not, so a match on the clip's own name would start the music
    // and fail the test.
    catalogue = {entry("background", background), entry("Blip", blip)};
    start();
    steps(2);
    EXPECT_EQ(music->volume, 1.0f);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(startedClips().empty());
}

TEST_F(AudioManagerTest, EffectsOfTheRoundFollowTheSoundSwitch) {
    // Must come before start() to reach the manager; PRESS has to name this entry.
    catalogue.push_back(entry("Press", pw::SoundClip::ofLength("Press", 0.1f)));
    AudioManager& audio = start({.sound = false, .music = true});
    backend->clear();
    AudioManager::PlayEffect(*world, AudioManager::PRESS);
    steps(1);
    ASSERT_EQ(startedClips(), std::vector<std::string>{"Press"});
    EXPECT_EQ(backend->calls().front().value, 0.0f) << "sound off: the effect plays silently";
    audio.btnSound->firePress();
    // Drops the silent start, so that front() below cannot be the old call with volume 0.
    backend->clear();
    AudioManager::PlayEffect(*world, AudioManager::PRESS);
    steps(1);
    EXPECT_EQ(backend->calls().front().value, 1.0f);
}

} // namespace
