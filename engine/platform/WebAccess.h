#pragma once
// The world's way onto the web: the HTTP client the platform installed, or none (tests that build
// worlds in code, platforms without a network). Without a client every request fails.

#include "engine/core/WorldSystem.h"
#include "engine/platform/HttpClient.h"

#include <memory>

namespace pw {

class WebAccess final : public WorldSystem {
public:
    void setClient(std::shared_ptr<HttpClient> client) { _client = std::move(client); }
    bool hasClient() const { return _client != nullptr; }
    /// Blocks the calling thread until the answer or the failure.
    Result<HttpResponse> get(const HttpRequest& request) const;

    PhaseSet phases() const override { return {}; }
    void runPhase(World&, FramePhase) override {}

private:
    std::shared_ptr<HttpClient> _client;
};

} // namespace pw
