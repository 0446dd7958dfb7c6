/*
 * Opens libcurl at run time and fills a table of function pointers, so the program can start
 * without the library. Behind get, fill opens the library, looks up the functions and runs
 * libcurl's global set-up, stopping at the first failure with its reason in `why`.
 */
#include "app/desktop/CurlLibrary.h"
#include "app/desktop/SharedLibrary.h"

namespace pw::app {
namespace {

constexpr const char* LIBRARY = "libcurl.so.4";

template <class F>
bool lookUpCurl(void* library, F& slot, const char* name, std::string& why) {
    return lookUpFunction(library, slot, name, std::string("the web library ") + LIBRARY, why);
}

bool fill(CurlLibrary& curl, std::string& why) {
    // Kept loaded for the rest of the process: its global set-up is done once and never undone.
    void* library = dlopen(LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        // Reading dlerror clears it, so the text is fetched once and kept; it may be null.
        const char* reason = dlerror();
        why = std::string("no web library (") + (reason ? reason : std::string(LIBRARY) + " not found") + ")";
        return false;
    }
    // The chain stops at the first missing function, so `why` names that one.
    const bool found = lookUpCurl(library, curl.globalInit, "curl_global_init", why) &&
                       lookUpCurl(library, curl.easyInit, "curl_easy_init", why) &&
                       lookUpCurl(library, curl.easyCleanup, "curl_easy_cleanup", why) &&
                       lookUpCurl(library, curl.easySetopt, "curl_easy_setopt", why) &&
                       lookUpCurl(library, curl.easyPerform, "curl_easy_perform", why) &&
                       lookUpCurl(library, curl.easyGetinfo, "curl_easy_getinfo", why) &&
                       lookUpCurl(library, curl.easyStrerror, "curl_easy_strerror", why);
    if (!found) return false;
    // Comes after the lookups because it is called through the table itself, and has to precede
    // the first easy handle.
    if (curl.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        why = std::string("the web library ") + LIBRARY + " could not be set up";
        return false;
    }
    return true;
}

} // namespace

const CurlLibrary* CurlLibrary::get(std::string& why) { return loadedOnce<CurlLibrary, fill>(why); }

} // namespace pw::app
