#include "app/audio/OpenAlLibrary.h"
#include "app/platform/Platform.h"

namespace pw::app {

// The browser's OpenAL is part of the program: every function is there, none is looked up. It has no
// loopback device, so those three stay empty and the extension reports itself absent.
const OpenAlLibrary* platformOpenAl(std::string& why) {
    static const OpenAlLibrary table = [] {
        OpenAlLibrary al;
        al.openDevice = alcOpenDevice;
        al.closeDevice = alcCloseDevice;
        al.createContext = alcCreateContext;
        al.destroyContext = alcDestroyContext;
        al.makeContextCurrent = alcMakeContextCurrent;
        al.getProcAddress = alcGetProcAddress;
        al.isExtensionPresent = alcIsExtensionPresent;
        al.genSources = alGenSources;
        al.deleteSources = alDeleteSources;
        al.genBuffers = alGenBuffers;
        al.deleteBuffers = alDeleteBuffers;
        al.bufferData = alBufferData;
        al.sourcei = alSourcei;
        al.sourcef = alSourcef;
        al.getSourcef = alGetSourcef;
        al.source3f = alSource3f;
        al.sourcePlay = alSourcePlay;
        al.sourceStop = alSourceStop;
        al.getError = alGetError;
        return al;
    }();
    why.clear();
    return &table;
}

} // namespace pw::app
