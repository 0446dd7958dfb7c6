/*
 * Serves HTTPS from one background thread, one connection at a time. The constructor sets up the
 * TLS context and the listening socket and starts the thread last; serve accepts connections and
 * either holds them open or passes them to answer, which sends the fixed reply. The destructor
 * raises the stop flag and joins the thread before it releases what the thread uses.
 */
#include "tests/app/platform/TestTlsServer.h"

#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace pw::app::test {
namespace {

SSL_CTX* contextOf(void* context) { return static_cast<SSL_CTX*>(context); }

int bindLoopback(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname then reads back which one it chose.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

} // namespace

TestTlsServer::TestTlsServer(const Identity& identity, std::string reply, bool silent)
    : _reply(std::move(reply)), _silent(silent) {
    // A client that hangs up on a bad certificate makes the server's next write fail, not kill the tests.
    std::signal(SIGPIPE, SIG_IGN);
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    _context = context;
    // Each early return leaves _listener at -1 and no thread running, so listening() is false and
    // the destructor still works.
    if (!context || SSL_CTX_use_certificate(context, identity.certificate.get()) != 1 ||
        SSL_CTX_use_PrivateKey(context, identity.key.get()) != 1)
        return;
    const int fd = bindLoopback(_port);
    if (fd < 0) return;
    if (::listen(fd, 8) != 0) {
        ::close(fd);
        return;
    }
    _listener = fd;
    // Started after _listener is set, since serve reads it. Clients may connect before the thread
    // runs, because the system queues them from listen onwards.
    _thread = std::thread([this] { serve(); });
}

TestTlsServer::~TestTlsServer() {
    _stop = true;
    // The thread may still be adding to _heldOpen or using the listener and the context, so they
    // are released only after the join.
    if (_thread.joinable()) _thread.join();
    for (int fd : _heldOpen) ::close(fd);
    if (_listener >= 0) ::close(_listener);
    SSL_CTX_free(contextOf(_context));
}

std::string TestTlsServer::reply(int status, const std::string& body) {
    // The length is in bytes, and the connection is announced as closing because answer handles
    // one request per connection.
    return "HTTP/1.1 " + std::to_string(status) + " Test\r\nContent-Type: text/html\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

int TestTlsServer::freePort() {
    int port = 0;
    const int fd = bindLoopback(port);
    if (fd >= 0) ::close(fd);
    return port;
}

// Polls so that the destructor's stop is seen within a tenth of a second.
void TestTlsServer::serve() {
    while (!_stop) {
        pollfd waiting{_listener, POLLIN, 0};
        // Zero is a timeout and a negative value an error; both go back to look at the stop flag.
        if (::poll(&waiting, 1, 100) <= 0) continue;
        const int connection = ::accept(_listener, nullptr, nullptr);
        if (connection < 0) continue;
        if (_silent) {
            // Kept so that the client sees an open connection; the destructor closes it.
            _heldOpen.push_back(connection);
            continue;
        }
        answer(connection);
        ::close(connection);
    }
}

void TestTlsServer::answer(int connection) {
    // A client that gives up half-way must not hold the server for ever.
    timeval bound{2, 0};
    ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof(bound));
    ::setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &bound, sizeof(bound));
    SSL* tls = SSL_new(contextOf(_context));
    // The socket stays the caller's: SSL_free does not close it, serve does.
    SSL_set_fd(tls, connection);
    if (SSL_accept(tls) == 1) {
        std::string request;
        char buffer[1024];
        // Reads up to the blank line that ends the request headers. The size is checked before
        // each read, so a request can grow to at most 16383 + 1024 = 17407 bytes.
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
            const int got = SSL_read(tls, buffer, sizeof(buffer));
            if (got <= 0) break;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        // A client that hung up, timed out or sent too much without a blank line gets no reply.
        if (request.find("\r\n\r\n") != std::string::npos) {
            SSL_write(tls, _reply.data(), static_cast<int>(_reply.size()));
            SSL_shutdown(tls);
        }
    }
    SSL_free(tls);
}

} // namespace pw::app::test
