#pragma once
// A level the player picked again from the level-select screen: kept by the world across the
// scene load that starts it, read by the level manager and the title, and given up when that
// level's round is over. The saved level is never touched by a replay.

#include "engine/core/WorldSystem.h"

#include <cstdint>
#include <optional>

namespace pw {
class World;
}

namespace GameAssets::Scripts::GameManager {

class LevelChoice final : public pw::WorldSystem {
public:
    /// The saved level unless a replay was picked.
    static std::int32_t LevelToPlay(pw::World& world, std::int32_t savedLevel);
    /// Whether the scene plays a picked level rather than the saved one.
    static bool IsReplay(pw::World& world);

    /// Plays `level` (counted from 0) at the next scene load; the saved level itself clears the pick.
    void Pick(std::int32_t level, std::int32_t savedLevel);
    void Clear() { _picked.reset(); }
    std::optional<std::int32_t> Picked() const { return _picked; }

    pw::PhaseSet phases() const override { return {}; }
    void runPhase(pw::World&, pw::FramePhase) override {}

private:
    std::optional<std::int32_t> _picked;
};

} // namespace GameAssets::Scripts::GameManager
