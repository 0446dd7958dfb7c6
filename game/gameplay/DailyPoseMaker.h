#pragma once
// The world's way to the pose of a day. The program installs a maker that proves each day's poses
// with the autoplay and hands out the first one finished; a world without one (tests that build
// worlds in code) takes the date's first draw unproven.

#include "engine/core/Result.h"
#include "engine/core/WorldSystem.h"
#include "game/data/SharedPose.h"

#include <chrono>
#include <functional>

namespace GameAssets::Scripts::GameModel {
class Level;
}

namespace GameAssets::Scripts::GamePlay {

class DailyPoseMaker final : public pw::WorldSystem {
public:
    /// The pose of `date` built on the rig of `first` (the first level); an error line when the
    /// day has none.
    using Maker = std::function<pw::Result<GameModel::SharedPose>(std::chrono::year_month_day date, const GameModel::Level& first)>;

    void SetMaker(Maker maker) { _maker = std::move(maker); }
    pw::Result<GameModel::SharedPose> Make(std::chrono::year_month_day date, const GameModel::Level& first) const;
    /// Today on the player's own calendar.
    static std::chrono::year_month_day Today();

    pw::PhaseSet phases() const override { return {}; }
    void runPhase(pw::World&, pw::FramePhase) override {}

private:
    Maker _maker;
};

} // namespace GameAssets::Scripts::GamePlay
