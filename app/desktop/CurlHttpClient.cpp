/*
 * Performs one blocking GET per call on a fresh libcurl handle and turns the outcome into a
 * response or an error that names the URL. The certificate file is checked first, then the
 * function table is fetched, the options are set, the transfer runs and the status is read. A
 * write callback gathers the body and cuts the transfer at the limit, so get has to tell that
 * deliberate stop from a real write error. A status such as 404 is a response here, not an error.
 */
#include "app/desktop/CurlHttpClient.h"

#include "app/desktop/CurlLibrary.h"

#include <cmath>
#include <memory>
#include <mutex>

#include <sys/stat.h>

namespace pw::app {
namespace {

constexpr float DEFAULT_BOUND_SECONDS = 5.0f;

// Carries the table because the clean-up function is known only as a pointer looked up at run
// time.
struct EasyFree {
    const CurlLibrary* curl;
    void operator()(CURL* easy) const { curl->easyCleanup(easy); }
};

struct Body {
    std::string bytes;
    std::size_t limit = 0;
};

// Keeps the first `limit` bytes; a short count then stops the transfer, which is no failure.
std::size_t keepBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& body = *static_cast<Body*>(user);
    const std::size_t length = size * count;
    // The kept bytes never exceed the limit, so this unsigned difference cannot wrap. With a limit
    // of 10 and 8 bytes kept, a chunk of 5 adds 2 and the returned 0 stops the transfer; a chunk
    // of exactly 2 stops it as well.
    const std::size_t room = body.limit - body.bytes.size();
    body.bytes.append(data, length < room ? length : room);
    return body.bytes.size() >= body.limit ? 0 : length;
}

// A bound of 0 would mean no bound to libcurl; a bad setting falls back to the default instead.
long boundMilliseconds(float seconds) {
    // Written as a negated comparison so that NaN, which is not greater than 0, also takes the
    // default. Rounding up below keeps a tiny bound alive: 0.0004 s becomes 1 ms, not 0.
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) seconds = DEFAULT_BOUND_SECONDS;
    return static_cast<long>(std::ceil(seconds * 1000.0f));
}

pw::Error failure(const pw::HttpRequest& request, const std::string& what) {
    return pw::Error{"web: [" + request.url + "] " + what};
}

// The TLS library opens the file itself and would wait on a FIFO past every bound.
bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

pw::Result<pw::HttpResponse> CurlHttpClient::get(const pw::HttpRequest& request) {
    if (!request.certificateAuthorities.empty() && !isRegularFile(request.certificateAuthorities))
        return failure(request, "the certificate authorities \"" + request.certificateAuthorities +
                                    "\" are not in a regular file");
    std::string missing;
    const CurlLibrary* curl = CurlLibrary::get(missing);
    if (!curl) return failure(request, missing);
    std::unique_ptr<CURL, EasyFree> easy(curl->easyInit(), EasyFree{curl});
    if (!easy) return failure(request, "the web client could not be made");
    Body body;
    body.limit = request.bodyLimit;
    char message[CURL_ERROR_SIZE] = {};
    CURL* e = easy.get();
    curl->easySetopt(e, CURLOPT_ERRORBUFFER, message);
    curl->easySetopt(e, CURLOPT_URL, request.url.c_str());
    curl->easySetopt(e, CURLOPT_HTTPGET, 1L);
    curl->easySetopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl->easySetopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl->easySetopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl->easySetopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.certificateAuthorities.empty()) curl->easySetopt(e, CURLOPT_CAINFO, request.certificateAuthorities.c_str());
    curl->easySetopt(e, CURLOPT_CONNECTTIMEOUT_MS, boundMilliseconds(request.connectSeconds));
    curl->easySetopt(e, CURLOPT_TIMEOUT_MS, boundMilliseconds(request.totalSeconds));
    curl->easySetopt(e, CURLOPT_NOSIGNAL, 1L);  // time-outs without SIGALRM, safe off the main thread
    curl->easySetopt(e, CURLOPT_WRITEFUNCTION, keepBody);
    curl->easySetopt(e, CURLOPT_WRITEDATA, &body);

    const CURLcode code = curl->easyPerform(e);
    // A short count from keepBody comes back as a write error; the full body shows that the limit
    // caused it. The status can still be read then, since it arrives ahead of the body.
    const bool stoppedOnPurpose = code == CURLE_WRITE_ERROR && body.bytes.size() >= body.limit;
    // The buffer starts empty and stays so when libcurl has no detail to add; the general text for
    // the code is used instead.
    if (code != CURLE_OK && !stoppedOnPurpose)
        return failure(request, message[0] ? std::string(message) : std::string(curl->easyStrerror(code)));
    long status = 0;
    curl->easyGetinfo(e, CURLINFO_RESPONSE_CODE, &status);
    if (status == 0) return failure(request, "no HTTP status in the reply");
    return pw::HttpResponse{static_cast<int>(status), std::move(body.bytes)};
}

} // namespace pw::app
