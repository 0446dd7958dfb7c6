#pragma once
// Where the program's sound goes. The window plays through the system's output device, or runs
// silent with one log line when there is none. `--audio-out` records instead: a loopback device
// mixes exactly the samples of each frame's game time, and the run ends by writing them as a WAV.

#include "app/audio/OpenAlAudioBackend.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace pw {
class AudioBackend;
class World;
} // namespace pw

namespace pw::app {

/// The output device's backend, or null (said once in the log) to keep the silent one.
std::shared_ptr<pw::AudioBackend> openDeviceAudio(const std::filesystem::path& assetsFolder);

class AudioRecorder {
public:
    static constexpr int SAMPLE_RATE = 44100;

    /// Null with `why` set when no loopback device can be had.
    static std::unique_ptr<AudioRecorder> open(const std::filesystem::path& assetsFolder, std::string& why);

    std::shared_ptr<pw::AudioBackend> backend() const { return _backend; }
    /// Mixes up to the world's game time.
    void catchUp(const pw::World& world);
    /// An empty text on success, else one line naming the file.
    std::string write(const std::filesystem::path& path) const;
    std::size_t frames() const { return _rendered; }

private:
    explicit AudioRecorder(std::shared_ptr<OpenAlAudioBackend> backend) : _backend(std::move(backend)) {}

    std::shared_ptr<OpenAlAudioBackend> _backend;
    std::vector<std::int16_t> _samples;
    std::size_t _rendered = 0;
};

} // namespace pw::app
