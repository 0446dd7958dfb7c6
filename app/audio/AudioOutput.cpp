/*
 * Playback and recording both use an OpenAL backend, but take their time from different places.
 * Playback hands the platform a function that opens the device, while recording asks for samples
 * up to the world's clock and keeps them in memory until they are written out.
 */
#include "app/audio/AudioOutput.h"

#include "app/audio/WavFile.h"
#include "app/platform/Platform.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <cmath>

namespace pw::app {

std::shared_ptr<pw::AudioBackend> openDeviceAudio(const std::filesystem::path& assetsFolder) {
    // The path is captured by value, so the opener stays valid after this function returns.
    DeviceOpener open = [assetsFolder]() {
        std::string why;
        std::shared_ptr<OpenAlAudioBackend> device = OpenAlAudioBackend::openDevice(assetsFolder, why);
        // On the terminal too: a player without sound should know it is the machine, not the game.
        if (!device) pw::Log::warning(std::string("audio: [output] ").append(why).append("; the game runs silent"));
        return device;
    };
    return platformDeviceAudio(std::move(open), assetsFolder);
}

std::unique_ptr<AudioRecorder> AudioRecorder::open(const std::filesystem::path& assetsFolder, std::string& why) {
    std::shared_ptr<OpenAlAudioBackend> loopback = OpenAlAudioBackend::openLoopback(assetsFolder, SAMPLE_RATE, why);
    if (!loopback) return nullptr;
    // The constructor is private, which rules out std::make_unique.
    return std::unique_ptr<AudioRecorder>(new AudioRecorder(std::move(loopback)));
}

void AudioRecorder::catchUp(const pw::World& world) {
    const double time = world.clock().time;
    if (!(time > 0.0)) return;
    // Counted from the total time so that rounding never adds up: at 1/120 s a frame is 367.5
    // samples long, so the first call renders 368 and the second 367, reaching 735.
    const auto target = static_cast<std::size_t>(std::llround(time * SAMPLE_RATE));
    // Also keeps the unsigned subtraction below from wrapping.
    if (target <= _rendered) return;
    _backend->render(target - _rendered, _samples);
    _rendered = target;
}

std::string AudioRecorder::write(const std::filesystem::path& path) const {
    return WavFile::write(path, _samples, 2, SAMPLE_RATE);
}

} // namespace pw::app
