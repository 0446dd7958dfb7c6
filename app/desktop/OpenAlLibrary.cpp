#include "app/audio/OpenAlLibrary.h"
#include "app/platform/Platform.h"
#include "app/desktop/SharedLibrary.h"

#include <dlfcn.h>
#include <stdlib.h>

namespace pw::app {

namespace {

template <class F>
bool lookUp(void* library, F& slot, const char* name, std::string& why) {
    return lookUpFunction(library, slot, name, "the OpenAL library", why);
}

// ALSA's error handler: the library's own complaints (no card, no "default" device) are dropped;
// the game says in one line of its own that it runs silent.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// The sound libraries print to stderr by themselves when there is no sound card. OpenAL Soft reads
// its log level once, when first used; ALSA, which it opens at run time, is opened here first, the
// same way, so both share one instance and its error handler. A level set by the person wins.
void quietenSoundLibraries() {
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetErrorHandler = int (*)(ErrorHandler);
    // Kept loaded: the handler must stay in place while OpenAL Soft uses the library.
    if (auto setHandler = reinterpret_cast<SetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
        setHandler(ignoreAlsaError);
    }
}

bool fill(OpenAlLibrary& al, std::string& why) {
    quietenSoundLibraries();
    void* library = dlopen("libopenal.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* reason = dlerror();
        why = std::string("no OpenAL library (") + (reason ? reason : "libopenal.so.1 not found") + ")";
        return false;
    }
    // The library stays loaded for the rest of the process: sources may be torn down at exit.
    return lookUp(library, al.openDevice, "alcOpenDevice", why) && lookUp(library, al.closeDevice, "alcCloseDevice", why) &&
           lookUp(library, al.createContext, "alcCreateContext", why) &&
           lookUp(library, al.destroyContext, "alcDestroyContext", why) &&
           lookUp(library, al.makeContextCurrent, "alcMakeContextCurrent", why) &&
           lookUp(library, al.getProcAddress, "alcGetProcAddress", why) &&
           lookUp(library, al.isExtensionPresent, "alcIsExtensionPresent", why) &&
           lookUp(library, al.genSources, "alGenSources", why) && lookUp(library, al.deleteSources, "alDeleteSources", why) &&
           lookUp(library, al.genBuffers, "alGenBuffers", why) && lookUp(library, al.deleteBuffers, "alDeleteBuffers", why) &&
           lookUp(library, al.bufferData, "alBufferData", why) && lookUp(library, al.sourcei, "alSourcei", why) &&
           lookUp(library, al.sourcef, "alSourcef", why) && lookUp(library, al.getSourcef, "alGetSourcef", why) &&
           lookUp(library, al.source3f, "alSource3f", why) &&
           lookUp(library, al.sourcePlay, "alSourcePlay", why) && lookUp(library, al.sourceStop, "alSourceStop", why) &&
           lookUp(library, al.getError, "alGetError", why) &&
           lookUp(library, al.loopbackOpenDevice, "alcLoopbackOpenDeviceSOFT", why) &&
           lookUp(library, al.isRenderFormatSupported, "alcIsRenderFormatSupportedSOFT", why) &&
           lookUp(library, al.renderSamples, "alcRenderSamplesSOFT", why);
}

} // namespace

// The table, or null when the library or one of its functions is missing (`why` says which).
const OpenAlLibrary* platformOpenAl(std::string& why) { return loadedOnce<OpenAlLibrary, fill>(why); }

} // namespace pw::app
