#pragma once
// A tiny HTTPS server on 127.0.0.1 and an ephemeral port, for the web client's tests: it answers
// every request with one fixed reply, or (silent) accepts connections and never says a word.

#include "tests/app/platform/TestCertificates.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace pw::app::test {

class TestTlsServer {
public:
    /// `reply` is the whole HTTP reply, status line to body; empty with `silent`.
    TestTlsServer(const Identity& identity, std::string reply, bool silent = false);
    ~TestTlsServer();
    TestTlsServer(const TestTlsServer&) = delete;
    TestTlsServer& operator=(const TestTlsServer&) = delete;

    bool listening() const { return _listener >= 0; }
    int port() const { return _port; }
    std::string url() const { return "https://127.0.0.1:" + std::to_string(_port) + "/"; }

    /// A reply of that status with that body.
    static std::string reply(int status, const std::string& body);
    /// A loopback port nothing listens on (it was free a moment ago).
    static int freePort();

private:
    void serve();
    void answer(int connection);

    std::string _reply;
    bool _silent;
    void* _context = nullptr;  // SSL_CTX, kept out of the header
    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::vector<int> _heldOpen;
    std::thread _thread;
};

} // namespace pw::app::test
