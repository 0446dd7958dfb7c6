#pragma once
// The platform's web client: one blocking GET with bounded waits and verified certificates.
// Portable code sees requests, responses and errors only; each platform build installs one backend
// in the world's WebAccess (the desktop one sits on libcurl, in app/platform).

#include "engine/core/Result.h"

#include <cstddef>
#include <string>

namespace pw {

struct HttpRequest {
    /// An absolute http or https address; other schemes are refused.
    std::string url;
    /// Seconds allowed for connecting (TCP and TLS), > 0.
    float connectSeconds = 5.0f;
    /// Seconds allowed for the whole request, > 0.
    float totalSeconds = 5.0f;
    /// Bytes of the body kept; the transfer stops once they are in. 0 keeps none.
    std::size_t bodyLimit = 0;
    /// A file of trusted certificate authorities (PEM); empty trusts the system's store.
    std::string certificateAuthorities;
};

struct HttpResponse {
    int status = 0;
    /// The body's first bytes, at most the request's bodyLimit.
    std::string body;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    /// An error for anything that kept an answer from arriving: a bad address, no connection, a
    /// certificate not trusted or not for that host, a time-out, a reply that is not HTTP.
    virtual Result<HttpResponse> get(const HttpRequest& request) = 0;
};

} // namespace pw
