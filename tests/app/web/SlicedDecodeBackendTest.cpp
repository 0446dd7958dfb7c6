// The page's music decoded a slice at a time: the same samples as a decode at once, its voices held
// until it is whole and then started as they stand, short clips straight through.

#include "app/web/SlicedDecodeBackend.h"

#include "app/audio/OggVorbisDecode.h"
#include "engine/audio/SoundClip.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pw::app {
namespace {

std::string fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::shared_ptr<pw::SoundClip> clipOf(const std::string& file) {
    auto clip = pw::SoundClip::ofLength(file, 1.0f);
    clip->file = file;
    return clip;
}

/// What the device was told, in order.
class RecordingDevice final : public pw::AudioBackend {
public:
    void startVoice(const pw::VoiceStart& start) override { started.push_back(start); }
    void stopVoice(pw::VoiceId voice) override { stopped.push_back(voice); }
    void setVoiceVolume(pw::VoiceId, float) override { ++changes; }
    void setVoicePitch(pw::VoiceId, float) override { ++changes; }

    std::vector<pw::VoiceStart> started;
    std::vector<pw::VoiceId> stopped;
    int changes = 0;
};

class SlicedDecodeBackendTest : public ::testing::Test {
protected:
    SlicedDecodeBackendTest() : backend(makeBackend(POSEWISE_ASSET_DIR)) {}

    std::unique_ptr<SlicedDecodeBackend> makeBackend(const std::filesystem::path& assets) {
        auto keep = [this](const std::shared_ptr<const pw::SoundClip>& clip, const DecodedClip& decoded) {
            kept.push_back({clip->file, decoded.samples.size()});
            keptSamples = decoded.samples;
        };
        auto later = [this](std::function<void()> task) { tasks.push_back(std::move(task)); };
        auto fetch = [this](const std::filesystem::path& file, std::function<void(pw::Result<std::string>)> done) {
            fetches.push_back({file, std::move(done)});
        };
        return std::make_unique<SlicedDecodeBackend>(device, keep, assets, later, fetch);
    }
    /// Runs the queued tasks (and those they queue) to the end; returns how many ran.
    int runTasks() {
        int ran = 0;
        while (!tasks.empty()) {
            auto task = std::move(tasks.front());
            tasks.erase(tasks.begin());
            task();
            ++ran;
        }
        return ran;
    }

    std::shared_ptr<RecordingDevice> device = std::make_shared<RecordingDevice>();
    std::vector<std::pair<std::string, std::size_t>> kept;
    std::vector<std::int16_t> keptSamples;
    std::vector<std::function<void()>> tasks;
    std::vector<std::pair<std::filesystem::path, std::function<void(pw::Result<std::string>)>>> fetches;
    std::unique_ptr<SlicedDecodeBackend> backend;
    std::shared_ptr<pw::SoundClip> music = clipOf("sounds/Background.ogg");
};

TEST_F(SlicedDecodeBackendTest, TheMusicDecodesInSlicesToTheSamplesOfAWholeDecode) {
    const pw::Result<DecodedClip> whole =
        decodeOggVorbis(fileBytes(std::filesystem::path(POSEWISE_ASSET_DIR) / "sounds" / "Background.ogg"));
    ASSERT_TRUE(whole);
    backend->startVoice({1, music, 0.5f, 1.0f, true, 0.0f});
    EXPECT_TRUE(device->started.empty()) << "nothing starts before the clip is decoded";
    EXPECT_GT(runTasks(), 10) << "two minutes of music take more than ten slices of 4 ms";
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(keptSamples, whole.value().samples);
    ASSERT_EQ(device->started.size(), 1u);
    EXPECT_TRUE(device->started[0].loop);
    // Decoded once: a later voice of it starts at once.
    backend->startVoice({2, music, 1.0f, 1.0f, false, 0.0f});
    EXPECT_EQ(device->started.size(), 2u);
    EXPECT_EQ(runTasks(), 0);
    EXPECT_EQ(kept.size(), 1u);
}

TEST_F(SlicedDecodeBackendTest, AWaitingVoiceStartsAsItStandsAndAStoppedOneNever) {
    backend->startVoice({1, music, 1.0f, 1.0f, true, 0.0f});
    backend->startVoice({2, music, 1.0f, 1.0f, false, 0.0f});
    backend->setVoiceVolume(1, 0.25f);
    backend->setVoicePitch(1, 1.5f);
    backend->stopVoice(2);
    EXPECT_EQ(device->changes, 0) << "the device knows no waiting voice";
    runTasks();
    ASSERT_EQ(device->started.size(), 1u);
    EXPECT_EQ(device->started[0].voice, 1u);
    EXPECT_FLOAT_EQ(device->started[0].volume, 0.25f);
    EXPECT_FLOAT_EQ(device->started[0].pitch, 1.5f);
    backend->setVoiceVolume(1, 0.5f);
    EXPECT_EQ(device->changes, 1) << "a started voice is the device's";
}

TEST_F(SlicedDecodeBackendTest, ShortClipsAndClipsWithoutAFileGoStraightToTheDevice) {
    backend->startVoice({1, clipOf("sounds/Press.ogg"), 1.0f, 1.0f, false, 0.0f});
    backend->startVoice({2, pw::SoundClip::ofLength("Silence", 1.0f), 1.0f, 1.0f, false, 0.0f});
    backend->startVoice({3, clipOf("../outside.ogg"), 1.0f, 1.0f, false, 0.0f});
    EXPECT_EQ(device->started.size(), 3u);
    EXPECT_TRUE(tasks.empty());
    EXPECT_TRUE(fetches.empty());
    EXPECT_TRUE(kept.empty());
}

// The page leaves its music out of the packed assets: it is fetched once, decoded in slices, and
// its voices start; a file that cannot be fetched plays nothing.
TEST_F(SlicedDecodeBackendTest, AFileTheAssetsLackIsFetchedOnceAndThenDecoded) {
    const pw::test::TempFolder assets("posewise-fetched");
    backend = makeBackend(assets.path());
    const auto gone = clipOf("sounds/Gone.ogg");
    backend->startVoice({1, music, 1.0f, 1.0f, true, 0.0f});
    backend->startVoice({2, music, 1.0f, 1.0f, true, 0.0f});
    backend->startVoice({3, gone, 1.0f, 1.0f, true, 0.0f});
    ASSERT_EQ(fetches.size(), 2u) << "one fetch per file";
    EXPECT_EQ(fetches[0].first, assets / "sounds" / "Background.ogg");
    EXPECT_EQ(runTasks(), 0) << "nothing to decode before the bytes are in";
    fetches[1].second(pw::Error{"could not be fetched"});
    fetches[0].second(fileBytes(std::filesystem::path(POSEWISE_ASSET_DIR) / "sounds" / "Background.ogg"));
    runTasks();
    ASSERT_EQ(device->started.size(), 2u);
    EXPECT_EQ(device->started[0].voice, 1u);
    EXPECT_EQ(device->started[1].voice, 2u);
    ASSERT_EQ(kept.size(), 1u);
    backend->startVoice({4, gone, 1.0f, 1.0f, true, 0.0f});
    EXPECT_EQ(fetches.size(), 2u) << "a file that could not be fetched is not asked for again";
    EXPECT_EQ(device->started.size(), 2u);
}

// A long file that is no sound goes to the device, which says what is wrong with it; one that breaks
// off midway plays as far as it decodes, and the next clip in line still decodes.
TEST_F(SlicedDecodeBackendTest, BrokenLongFilesLeaveTheQueueGoingOn) {
    const pw::test::TempFolder assets("posewise-sliced");
    std::filesystem::create_directories(assets / "sounds");
    const std::string good = fileBytes(std::filesystem::path(POSEWISE_ASSET_DIR) / "sounds" / "Background.ogg");
    std::ofstream(assets / "sounds" / "Noise.ogg", std::ios::binary) << std::string(SlicedDecodeBackend::SLICED_FROM, 'x');
    // The first pages whole, then garbage: it opens, and decoding stops where the stream breaks.
    std::ofstream(assets / "sounds" / "Cut.ogg", std::ios::binary)
        << good.substr(0, good.size() / 2) << std::string(good.size() / 2, '\x7f');
    std::ofstream(assets / "sounds" / "Music.ogg", std::ios::binary) << good;
    backend = makeBackend(assets.path());
    backend->startVoice({1, clipOf("sounds/Noise.ogg"), 1.0f, 1.0f, false, 0.0f});
    EXPECT_EQ(device->started.size(), 1u) << "the device says what is wrong with it";
    backend->startVoice({2, clipOf("sounds/Cut.ogg"), 1.0f, 1.0f, false, 0.0f});
    backend->startVoice({3, clipOf("sounds/Music.ogg"), 1.0f, 1.0f, false, 0.0f});
    runTasks();
    ASSERT_EQ(device->started.size(), 3u) << "a file decoded as far as it goes plays that far";
    EXPECT_EQ(device->started[2].voice, 3u);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_LT(kept[0].second, kept[1].second) << "the cut file holds less than the whole";
}

TEST_F(SlicedDecodeBackendTest, NoSliceRunsOnceTheBackendIsGone) {
    backend->startVoice({1, music, 1.0f, 1.0f, true, 0.0f});
    backend.reset();
    EXPECT_EQ(runTasks(), 1);
    EXPECT_TRUE(kept.empty());
    EXPECT_TRUE(device->started.empty());
}

} // namespace
} // namespace pw::app
