#pragma once
// The desktop web client, on libcurl: certificates checked against the system's store (or a given
// file) with host-name verification, only http and https, no redirects followed, and bounded waits
// for connecting and for the whole request, since libcurl by itself would wait for ever.

#include "engine/platform/HttpClient.h"

namespace pw::app {

class CurlHttpClient final : public pw::HttpClient {
public:
    pw::Result<pw::HttpResponse> get(const pw::HttpRequest& request) override;
};

} // namespace pw::app
