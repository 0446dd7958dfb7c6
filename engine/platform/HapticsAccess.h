#pragma once
// The world's way to the platform's vibrator: the haptics platform the program installed, or an
// empty one (tests that build worlds in code, platforms without a vibrator).

#include "engine/core/WorldSystem.h"
#include "engine/platform/HapticsPlatform.h"

namespace pw {

class HapticsAccess final : public WorldSystem {
public:
    void setPlatform(HapticsPlatform platform) { _platform = std::move(platform); }
    const HapticsPlatform& platform() const { return _platform; }

    PhaseSet phases() const override { return {}; }
    void runPhase(World&, FramePhase) override {}

private:
    HapticsPlatform _platform;
};

} // namespace pw
