#pragma once
// A level the player picked again from the level-select screen, or a level made from a pose (a
// shared code, the pose of the day): kept by the world across the scene load that starts it, read
// by the level manager and the title, and given up when that level's round is over. The saved
// level is never touched by a replay or a pose.

#include "engine/core/WorldSystem.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace pw {
class World;
}

namespace GameAssets::Scripts::GameModel {
class Level;
}

namespace GameAssets::Scripts::GameManager {

/// Where a pose being played comes from, for what the title says about it.
enum class PoseOrigin { Shared, Daily, Yours, Studio };

class LevelChoice final : public pw::WorldSystem {
public:
    /// The saved level unless a replay was picked.
    static std::int32_t LevelToPlay(pw::World& world, std::int32_t savedLevel);
    /// Whether the scene plays a picked level or a pose rather than the saved one.
    static bool IsReplay(pw::World& world);
    /// The pose level to play instead of any numbered level; null when none was picked.
    static std::shared_ptr<GameModel::Level> PoseToPlay(pw::World& world);

    /// Plays `level` (counted from 0) at the next scene load; the saved level itself clears the pick.
    void Pick(std::int32_t level, std::int32_t savedLevel);
    /// Plays a level made from a pose at the next scene load, instead of any numbered level. Each
    /// pick replaces the one before, a pose or a numbered level.
    /// `code` is the pose as a share code (empty when it has none); `dailyDate` ("YYYY-MM-DD")
    /// marks the pose of that day, whose best stars are kept under its date.
    void PickPose(std::shared_ptr<GameModel::Level> level, PoseOrigin origin = PoseOrigin::Yours, std::string code = {},
                  std::string dailyDate = {}) {
        _picked.reset();
        _pose = std::move(level);
        _origin = origin;
        _code = std::move(code);
        _dailyDate = std::move(dailyDate);
    }
    void Clear() {
        _picked.reset();
        _pose.reset();
        _code.clear();
        _dailyDate.clear();
    }
    /// The picked pose's share code and day, empty when none (or no pose) was given.
    static std::string PoseCode(pw::World& world);
    static std::string DailyDate(pw::World& world);
    /// Where the picked pose comes from; empty when no pose is picked.
    static std::optional<PoseOrigin> Origin(pw::World& world);
    std::optional<std::int32_t> Picked() const { return _picked; }

    pw::PhaseSet phases() const override { return {}; }
    void runPhase(pw::World&, pw::FramePhase) override {}

private:
    std::optional<std::int32_t> _picked;
    std::shared_ptr<GameModel::Level> _pose;
    PoseOrigin _origin = PoseOrigin::Yours;
    std::string _code;
    std::string _dailyDate;
};

} // namespace GameAssets::Scripts::GameManager
