#pragma once
// The address of the page the game runs in, without its fragment, so the game can hand out links
// into itself; empty where the game runs in no page (the desktop, headless runs).

#include "engine/core/WorldSystem.h"

#include <string>

namespace pw {

class PageAddress final : public WorldSystem {
public:
    void set(std::string address) { _address = std::move(address); }
    const std::string& get() const { return _address; }

    PhaseSet phases() const override { return {}; }
    void runPhase(World&, FramePhase) override {}

private:
    std::string _address;
};

} // namespace pw
