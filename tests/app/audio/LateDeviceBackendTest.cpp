#include "app/audio/LateDeviceBackend.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace pw::app {
namespace {

/// What the device was told, in order.
class RecordingDevice final : public pw::AudioBackend {
public:
    void startVoice(const pw::VoiceStart& start) override { started.push_back(start); }
    void stopVoice(pw::VoiceId voice) override { stopped.push_back(voice); }
    void setVoiceVolume(pw::VoiceId, float volume) override { volumes.push_back(volume); }
    void setVoicePitch(pw::VoiceId, float) override {}

    std::vector<pw::VoiceStart> started;
    std::vector<pw::VoiceId> stopped;
    std::vector<float> volumes;
};

pw::VoiceStart voice(pw::VoiceId id, bool loop) {
    pw::VoiceStart start;
    start.voice = id;
    start.loop = loop;
    return start;
}

// Before the device opens the music waits as it stands now, a one-shot and a stopped voice are
// never heard; once open, everything goes straight through, and the device is opened once.
TEST(LateDeviceBackendTest, KeepsTheLoopingVoicesAsTheyStandUntilTheDeviceOpens) {
    auto device = std::make_shared<RecordingDevice>();
    int opens = 0;
    LateDeviceBackend late([&] {
        ++opens;
        return device;
    });
    late.startVoice(voice(1, true));
    late.setVoiceVolume(1, 0.25f);
    late.setVoicePitch(1, 1.5f);
    late.startVoice(voice(2, false));
    late.startVoice(voice(3, true));
    late.stopVoice(3);
    EXPECT_EQ(opens, 0) << "nothing opened before it is time";
    EXPECT_FALSE(late.opened());

    late.openNow();
    late.openNow();
    EXPECT_EQ(opens, 1);
    ASSERT_EQ(device->started.size(), 1u) << "only the music still playing starts";
    EXPECT_EQ(device->started[0].voice, 1u);
    EXPECT_FLOAT_EQ(device->started[0].volume, 0.25f);
    EXPECT_FLOAT_EQ(device->started[0].pitch, 1.5f);

    late.startVoice(voice(4, false));
    late.setVoiceVolume(4, 0.5f);
    late.stopVoice(1);
    EXPECT_EQ(device->started.size(), 2u);
    EXPECT_EQ(device->volumes, std::vector<float>{0.5f});
    EXPECT_EQ(device->stopped, std::vector<pw::VoiceId>{1});
}

// No device: the game runs on, silent, and asks only once.
TEST(LateDeviceBackendTest, ADeviceThatCannotOpenLeavesTheGameSilent) {
    int opens = 0;
    LateDeviceBackend late([&opens]() -> std::shared_ptr<pw::AudioBackend> {
        ++opens;
        return nullptr;
    });
    late.startVoice(voice(1, true));
    late.openNow();
    late.startVoice(voice(2, true));
    late.setVoiceVolume(2, 0.5f);
    late.stopVoice(2);
    late.openNow();
    EXPECT_EQ(opens, 1);
    EXPECT_TRUE(late.opened());
}

} // namespace
} // namespace pw::app
