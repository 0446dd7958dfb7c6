#pragma once
// The libcurl functions the web client uses, looked up in the system's library the first time a
// request is made: libcurl brings some thirty libraries of its own (TLS, Kerberos, LDAP, SSH...),
// and loading them all at every start cost more than the rest of a headless start together.
// Loaded once per process; the table is immutable afterwards.

#include <curl/curl.h>

#include <string>

namespace pw::app {

struct CurlLibrary {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_perform) easyPerform = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;

    /// The table, set up (curl_global_init) on the first call; null when the library or one of its
    /// functions is missing, with `why` saying which.
    static const CurlLibrary* get(std::string& why);
};

} // namespace pw::app
