/*
 * Hands a request to the installed client, or answers with an error naming its address.
 */
#include "engine/platform/WebAccess.h"

namespace pw {

Result<HttpResponse> WebAccess::get(const HttpRequest& request) const {
    if (!_client) return Error{"web: [" + request.url + "] no web client on this platform"};
    return _client->get(request);
}

} // namespace pw
