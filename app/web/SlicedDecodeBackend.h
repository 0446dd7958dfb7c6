#pragma once
// The page's sound device. A long sound file (the music) is decoded a slice at a time between
// frames instead of at once when it first plays: whole, it held the page's only thread for a
// quarter of the program's start-up. A long file the page left out of its packed assets is fetched
// first (the page fetches it once sound can play, after the player's first touch). A voice of such
// a clip waits until the clip is decoded and then starts with its latest volume and pitch (from its
// own offset: nothing is heard before that first touch anyway); a voice stopped meanwhile never
// starts. Short clips go straight to the device, which decodes them itself.

#include "app/audio/ClipDecoder.h"
#include "app/web/VorbisSlices.h"
#include "engine/audio/AudioBackend.h"

#include <chrono>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace pw::app {

class SlicedDecodeBackend final : public pw::AudioBackend {
public:
    /// Runs a task soon, after the current one (the page: the browser's task queue).
    using Later = std::function<void(std::function<void()>)>;
    /// Hands a clip's decoded samples to the device.
    using Keep = std::function<void(const std::shared_ptr<const pw::SoundClip>&, const DecodedClip&)>;
    /// Fetches a file the assets folder lacks, by its path there; `done` gets its bytes or an error, later.
    using Fetch = std::function<void(const std::filesystem::path& file, std::function<void(pw::Result<std::string>)> done)>;

    SlicedDecodeBackend(std::shared_ptr<pw::AudioBackend> device, Keep keep, std::filesystem::path assets, Later later,
                        Fetch fetch);
    ~SlicedDecodeBackend() override;
    SlicedDecodeBackend(const SlicedDecodeBackend&) = delete;
    SlicedDecodeBackend& operator=(const SlicedDecodeBackend&) = delete;

    void startVoice(const pw::VoiceStart& start) override;
    void stopVoice(pw::VoiceId voice) override;
    void setVoiceVolume(pw::VoiceId voice, float volume) override;
    void setVoicePitch(pw::VoiceId voice, float pitch) override;

    /// Sound files of at least this many bytes are decoded in slices.
    static constexpr std::size_t SLICED_FROM = 64 * 1024;
    /// About how long one slice decodes.
    static constexpr std::chrono::microseconds SLICE{4000};

private:
    struct Decoding {
        std::shared_ptr<const pw::SoundClip> clip;
        std::unique_ptr<VorbisSlices> slices;  // null while its file is being fetched
        std::vector<pw::VoiceStart> waiting;
    };
    /// Null when the clip is not one to decode in slices; starts its decoding when it is.
    Decoding* decodingOf(const std::shared_ptr<const pw::SoundClip>& clip);
    void startFetching(const std::shared_ptr<const pw::SoundClip>& clip, const std::filesystem::path& file);
    void fetched(const pw::SoundClip* clip, pw::Result<std::string> bytes);
    /// Ends a clip's decoding: its voices start when it decoded, and never when it failed.
    void finish(std::deque<Decoding>::iterator decoding, const pw::Result<bool>& outcome);
    pw::VoiceStart* waitingVoice(pw::VoiceId voice);
    void scheduleSlice();
    void slice();

    std::shared_ptr<pw::AudioBackend> _device;
    Keep _keep;
    std::filesystem::path _assets;
    Later _later;
    Fetch _fetch;
    bool _sliceScheduled = false;
    /// In the order the clips first played; the first one with its bytes is being decoded.
    std::deque<Decoding> _decoding;
    /// Clips decoded here (true) or that could not be (false), kept so their addresses stay theirs.
    std::map<const pw::SoundClip*, std::pair<std::shared_ptr<const pw::SoundClip>, bool>> _done;
    /// Tasks handed to `_later` run only while this backend exists.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace pw::app
