#include "app/audio/OpenAlLibrary.h"
#include "app/platform/Platform.h"
#include "app/desktop/SharedLibrary.h"

#include <dlfcn.h>
#include <stdlib.h>

namespace pw::app {

namespace {

template <class F>
bool lookUpOpenAl(void* library, F& slot, const char* name, std::string& why) {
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
    return lookUpOpenAl(library, al.openDevice, "alcOpenDevice", why) && lookUpOpenAl(library, al.closeDevice, "alcCloseDevice", why) &&
           lookUpOpenAl(library, al.createContext, "alcCreateContext", why) &&
           lookUpOpenAl(library, al.destroyContext, "alcDestroyContext", why) &&
           lookUpOpenAl(library, al.makeContextCurrent, "alcMakeContextCurrent", why) &&
           lookUpOpenAl(library, al.getProcAddress, "alcGetProcAddress", why) &&
           lookUpOpenAl(library, al.isExtensionPresent, "alcIsExtensionPresent", why) &&
           lookUpOpenAl(library, al.genSources, "alGenSources", why) && lookUpOpenAl(library, al.deleteSources, "alDeleteSources", why) &&
           lookUpOpenAl(library, al.genBuffers, "alGenBuffers", why) && lookUpOpenAl(library, al.deleteBuffers, "alDeleteBuffers", why) &&
           lookUpOpenAl(library, al.bufferData, "alBufferData", why) && lookUpOpenAl(library, al.sourcei, "alSourcei", why) &&
           lookUpOpenAl(library, al.sourcef, "alSourcef", why) && lookUpOpenAl(library, al.getSourcef, "alGetSourcef", why) &&
           lookUpOpenAl(library, al.source3f, "alSource3f", why) &&
           lookUpOpenAl(library, al.sourcePlay, "alSourcePlay", why) && lookUpOpenAl(library, al.sourceStop, "alSourceStop", why) &&
           lookUpOpenAl(library, al.getError, "alGetError", why) &&
           lookUpOpenAl(library, al.loopbackOpenDevice, "alcLoopbackOpenDeviceSOFT", why) &&
           lookUpOpenAl(library, al.isRenderFormatSupported, "alcIsRenderFormatSupportedSOFT", why) &&
           lookUpOpenAl(library, al.renderSamples, "alcRenderSamplesSOFT", why);
}

} // namespace

// The table, or null when the library or one of its functions is missing (`why` says which).
const OpenAlLibrary* platformOpenAl(std::string& why) { return loadedOnce<OpenAlLibrary, fill>(why); }

} // namespace pw::app
