/*
 * Plays each voice as an OpenAL source on a buffer shared by the voices of the same clip. Starting
 * a voice finds or decodes its clip's buffer, sets up a source and files it under the voice id;
 * stopping moves the source to a fading list, which frees it later. An output device fades by the
 * clock and is cleaned up on the next start or stop, while a loopback device fades and cleans up
 * inside render(). The calls that touch sources or buffers first make this backend's context
 * current, as OpenAL acts on whichever context is current.
 */
#include "app/audio/OpenAlAudioBackend.h"
#include "app/platform/Platform.h"

#include "app/audio/ClipDecoder.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace pw::app {

namespace {

float unitRange(float v) { return std::clamp(v, 0.0f, 1.0f); }

} // namespace

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::openDevice(std::filesystem::path assetsFolder, std::string& why) {
    const OpenAlLibrary* al = platformOpenAl(why);
    if (!al) return nullptr;
    ALCdevice* device = al->openDevice(nullptr);
    if (!device) {
        why = "no sound device found";
        return nullptr;
    }
    ALCcontext* context = al->createContext(device, nullptr);
    if (!context || !al->makeContextCurrent(context)) {
        // The context goes before its device, because OpenAL does not close a device that still
        // has a context.
        if (context) al->destroyContext(context);
        al->closeDevice(device);
        why = "the audio device refused a context";
        return nullptr;
    }
    // The rate 0 marks an output device: render() does nothing on it and its fades are timed by
    // the clock.
    return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(*al, device, context, std::move(assetsFolder), 0));
}

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::openLoopback(std::filesystem::path assetsFolder, int sampleRate,
                                                                     std::string& why) {
    const OpenAlLibrary* al = platformOpenAl(why);
    if (!al) return nullptr;
    // The loopback entries of the table are null by default, so the extension is asked for before
    // any of them is called.
    if (!al->isExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        why = "OpenAL has no loopback device (ALC_SOFT_loopback)";
        return nullptr;
    }
    ALCdevice* device = al->loopbackOpenDevice(nullptr);
    if (!device || !al->isRenderFormatSupported(device, sampleRate, ALC_STEREO_SOFT, ALC_SHORT_SOFT)) {
        if (device) al->closeDevice(device);
        why = "OpenAL cannot render 16-bit stereo at " + std::to_string(sampleRate) + " Hz";
        return nullptr;
    }
    // Pairs of name and value ended by a 0. The format is the one just checked, and render()
    // relies on it when it counts two 16-bit samples to a frame.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                                 ALC_FREQUENCY, sampleRate, 0};
    ALCcontext* context = al->createContext(device, attributes);
    if (!context || !al->makeContextCurrent(context)) {
        if (context) al->destroyContext(context);
        al->closeDevice(device);
        why = "the loopback device refused a context";
        return nullptr;
    }
    return std::unique_ptr<OpenAlAudioBackend>(
        new OpenAlAudioBackend(*al, device, context, std::move(assetsFolder), sampleRate));
}

OpenAlAudioBackend::OpenAlAudioBackend(const OpenAlLibrary& al, ALCdevice* device, ALCcontext* context,
                                       std::filesystem::path assets, int sampleRate)
    : _al(al), _device(device), _context(context), _assets(std::move(assets)), _sampleRate(sampleRate) {}

// Sources are deleted before buffers, since OpenAL refuses to delete a buffer that a source still
// uses. The context is then released as current before it is destroyed, and the device is closed
// last.
OpenAlAudioBackend::~OpenAlAudioBackend() {
    current();
    reapFaded(true);
    for (auto& [voice, source] : _sources) {
        _al.sourceStop(source);
        _al.deleteSources(1, &source);
    }
    for (auto& [clip, entry] : _buffers) {
        if (entry.second) _al.deleteBuffers(1, &entry.second);
    }
    _al.makeContextCurrent(nullptr);
    _al.destroyContext(_context);
    _al.closeDevice(_device);
}

// Each backend keeps its own context; more than one may exist (tests), so make it current first.
void OpenAlAudioBackend::current() const { _al.makeContextCurrent(_context); }

ALuint OpenAlAudioBackend::bufferOf(const std::shared_ptr<const pw::SoundClip>& kept) {
    const pw::SoundClip& clip = *kept;
    if (auto found = _buffers.find(&clip); found != _buffers.end()) return found->second.second;
    pw::Result<DecodedClip> decoded = ClipDecoder::decode(clip, _assets);
    if (!decoded) {
        pw::Log::warning(decoded.error() + "; the clip \"" + clip.name + "\" plays nothing");
        // The failure is kept as buffer 0, so the next start of this clip returns early with no
        // second decode or warning.
        _buffers[&clip] = {kept, 0};
        return 0;
    }
    return bufferFrom(kept, *decoded);
}

// Samples that are empty or have more than two channels are recorded as buffer 0 without a
// warning. The size passed on is in bytes: one second of stereo at 22050 Hz is 44100 samples, so
// 88200 bytes. OpenAL copies them, so `decoded` need not outlive the call.
ALuint OpenAlAudioBackend::bufferFrom(const std::shared_ptr<const pw::SoundClip>& kept, const DecodedClip& decoded) {
    ALuint buffer = 0;
    if (!decoded.samples.empty() && decoded.channels <= 2) {
        _al.genBuffers(1, &buffer);
        _al.bufferData(buffer, decoded.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, decoded.samples.data(),
                       static_cast<ALsizei>(decoded.samples.size() * sizeof(std::int16_t)), decoded.sampleRate);
        if (_al.getError() != AL_NO_ERROR) {
            _al.deleteBuffers(1, &buffer);
            buffer = 0;
            pw::Log::warning("audio: [" + kept->name + "] the device refused its samples; it plays nothing");
        }
    }
    _buffers[kept.get()] = {kept, buffer};
    return buffer;
}

void OpenAlAudioBackend::keepDecoded(const std::shared_ptr<const pw::SoundClip>& clip, const DecodedClip& decoded) {
    // A held clip is left alone because replacing its entry would lose the buffer that playing
    // voices may use.
    if (!clip || _buffers.contains(clip.get())) return;
    current();
    bufferFrom(clip, decoded);
}

void OpenAlAudioBackend::startVoice(const pw::VoiceStart& start) {
    if (!start.clip) return;
    current();
    reapFaded();
    const ALuint buffer = bufferOf(start.clip);
    if (!buffer) return;
    ALuint source = 0;
    _al.genSources(1, &source);
    if (_al.getError() != AL_NO_ERROR) return;
    // Beside the listener, so nothing is attenuated or panned.
    _al.sourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    _al.source3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    _al.sourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    _al.sourcef(source, AL_GAIN, unitRange(start.volume));
    _al.sourcef(source, AL_PITCH, std::max(start.pitch, 0.01f));
    _al.sourcei(source, AL_LOOPING, start.loop ? AL_TRUE : AL_FALSE);
    // Set before playing, so the voice begins at this point; a negative offset begins at 0.
    _al.sourcef(source, AL_SEC_OFFSET, std::max(start.offset, 0.0f));
    _al.sourcePlay(source);
    _sources[start.voice] = source;
}

void OpenAlAudioBackend::stopVoice(pw::VoiceId voice) {
    auto found = _sources.find(voice);
    // A voice whose clip gave no buffer was never filed, so stopping it does nothing.
    if (found == _sources.end()) return;
    current();
    reapFaded();
    // Stopped mid-wave a voice clicks: it is faded out first and deleted once silent.
    float gain = 0.0f;
    // Read before the gain is set to 0 below, as the loopback fade counts down from this value.
    _al.getSourcef(found->second, AL_GAIN, &gain);
    // The output device ramps the drop over its next update; the loopback steps it down in render().
    if (_sampleRate == 0) _al.sourcef(found->second, AL_GAIN, 0.0f);
    _fading.push_back({found->second, std::chrono::steady_clock::now(), gain});
    // Once out of the map the source no longer follows volume or pitch calls, and its voice id can
    // start anew while the old sound fades.
    _sources.erase(found);
}

void OpenAlAudioBackend::reapFaded(bool all) {
    if (_sampleRate != 0 && !all) return;  // a loopback device mixes only in render()
    const auto now = std::chrono::steady_clock::now();
    // A source stopped 60 ms ago stays for a later call; from 100 ms on it is deleted. With `all`
    // the age does not matter.
    std::erase_if(_fading, [&](const Fading& f) {
        if (!all && now - f.since < FADE_TIME) return false;
        _al.sourceStop(f.source);
        _al.deleteSources(1, &f.source);
        return true;
    });
}

void OpenAlAudioBackend::setVoiceVolume(pw::VoiceId voice, float volume) {
    if (auto found = _sources.find(voice); found != _sources.end()) {
        current();
        _al.sourcef(found->second, AL_GAIN, unitRange(volume));
    }
}

void OpenAlAudioBackend::setVoicePitch(pw::VoiceId voice, float pitch) {
    if (auto found = _sources.find(voice); found != _sources.end()) {
        current();
        // At pitch 0 the model holds the voice still; the device's smallest speed is as near as it gets.
        _al.sourcef(found->second, AL_PITCH, std::max(pitch, 0.01f));
    }
}

void OpenAlAudioBackend::render(std::size_t frames, std::vector<std::int16_t>& out) {
    if (_sampleRate == 0 || frames == 0) return;
    current();
    // The end of the earlier samples is noted before growing, so the mix is added after them: 100
    // frames add 200 values.
    const std::size_t at = out.size();
    out.resize(at + frames * 2);
    // Stopped voices fade out in short steps, each of which the mixer ramps, and go once silent.
    std::size_t done = 0;
    while (done < frames) {
        // With nothing fading the rest is mixed in one go. Otherwise 100 frames go as 64 and then
        // 36.
        const std::size_t step = _fading.empty() ? frames - done : std::min<std::size_t>(FADE_STEP, frames - done);
        for (Fading& f : _fading) {
            // The drop follows the step's length, so the slope stays the same across short steps
            // and across calls. From gain 1 a full step takes off 64/441, about 0.145: six steps
            // leave about 0.13, the seventh reaches 0, and the source is deleted after the eighth.
            f.gain = std::max(0.0f, f.gain - static_cast<float>(step) / static_cast<float>(FADE_FRAMES));
            _al.sourcef(f.source, AL_GAIN, f.gain);
        }
        _al.renderSamples(_device, out.data() + at + done * 2, static_cast<ALCsizei>(step));
        done += step;
        std::erase_if(_fading, [&](Fading& f) {
            if (f.gain > 0.0f) return false;
            if (!f.silent) return f.silent = true, false;  // one more step to mix the ramp's end
            _al.sourceStop(f.source);
            _al.deleteSources(1, &f.source);
            return true;
        });
    }
}

} // namespace pw::app
