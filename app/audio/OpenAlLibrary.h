#pragma once
// The OpenAL functions the audio output uses, looked up in the system's OpenAL Soft library when
// the program asks for sound, so a machine without the library still runs the game (silently).
// Loaded once per process; the table is immutable afterwards.

#include "app/audio/OpenAlHeaders.h"

#include <string>

namespace pw::app {

/// Each platform fills it its own way (app/platform/Platform.h: platformOpenAl).
struct OpenAlLibrary {
    decltype(&alcOpenDevice) openDevice = nullptr;
    decltype(&alcCloseDevice) closeDevice = nullptr;
    decltype(&alcCreateContext) createContext = nullptr;
    decltype(&alcDestroyContext) destroyContext = nullptr;
    decltype(&alcMakeContextCurrent) makeContextCurrent = nullptr;
    decltype(&alcGetProcAddress) getProcAddress = nullptr;
    decltype(&alcIsExtensionPresent) isExtensionPresent = nullptr;
    decltype(&alGenSources) genSources = nullptr;
    decltype(&alDeleteSources) deleteSources = nullptr;
    decltype(&alGenBuffers) genBuffers = nullptr;
    decltype(&alDeleteBuffers) deleteBuffers = nullptr;
    decltype(&alBufferData) bufferData = nullptr;
    decltype(&alSourcei) sourcei = nullptr;
    decltype(&alSourcef) sourcef = nullptr;
    decltype(&alGetSourcef) getSourcef = nullptr;
    decltype(&alSource3f) source3f = nullptr;
    decltype(&alSourcePlay) sourcePlay = nullptr;
    decltype(&alSourceStop) sourceStop = nullptr;
    decltype(&alGetError) getError = nullptr;
    // ALC_SOFT_loopback: a device that renders into memory when asked, with no sound card.
    LPALCLOOPBACKOPENDEVICESOFT loopbackOpenDevice = nullptr;
    LPALCISRENDERFORMATSUPPORTEDSOFT isRenderFormatSupported = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
};

} // namespace pw::app
