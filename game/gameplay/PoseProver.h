#pragma once
// The port by which the studio asks whether a pose can be finished: the program answers it by
// playing the pose through the autoplay in a world of its own. A world nobody answers for proves
// nothing, so nothing made there can be saved.

#include "engine/core/WorldSystem.h"
#include "game/data/SharedPose.h"

#include <functional>
#include <utility>

namespace GameAssets::Scripts::GamePlay {

class PoseProver final : public pw::WorldSystem {
public:
    using Proof = std::function<bool(const GameModel::SharedPose&)>;

    void SetProof(Proof proof) { _proof = std::move(proof); }
    bool CanProve() const { return static_cast<bool>(_proof); }
    /// Whether the autoplay finishes the pose; false when there is no one to ask.
    bool Finishes(const GameModel::SharedPose& pose) const { return _proof && _proof(pose); }

    pw::PhaseSet phases() const override { return {}; }
    void runPhase(pw::World&, pw::FramePhase) override {}

private:
    Proof _proof;
};

} // namespace GameAssets::Scripts::GamePlay
