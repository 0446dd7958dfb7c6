#pragma once
// The pose being made in the studio, kept by the world across the scene loads that a test round
// takes: its name and request, the character's pose as it was left, which pose the autoplay has
// finished (only that one may be saved), what was saved last, and the test level being played.

#include "engine/core/WorldSystem.h"
#include "game/data/SharedPose.h"
#include "game/gameplay/TransformSaver.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace GameAssets::Scripts::GameModel {
class Level;
}

namespace GameAssets::Scripts::GamePlay {

class StudioDraft final : public pw::WorldSystem {
public:
    /// What a new pose is called and asks for until the maker writes their own.
    static constexpr const char* FIRST_NAME = "My pose";
    static constexpr const char* FIRST_REQUEST = "Copy my pose!";

    std::string name = FIRST_NAME;
    std::string request = FIRST_REQUEST;
    /// The character's pose skeleton as the studio left it; empty at rest.
    std::vector<TransformSaver::TransformInfo> rigPose;
    /// The last pose (on the code's grid) the autoplay finished.
    std::optional<GameModel::SharedPose> proven;
    /// The last pose saved, and its code.
    std::optional<GameModel::SharedPose> saved;
    std::string savedCode;
    /// The level of the test being played; null when none is.
    std::shared_ptr<GameModel::Level> testing;
    /// The test round was won: the studio opens again after it.
    bool testWon = false;
    /// The studio opens as soon as the scene is up (posewise --edit).
    bool openAtStart = false;

    /// Whether `pose` (on the grid) is the one the autoplay finished.
    bool IsProven(const GameModel::SharedPose& made) const { return proven && SameEnds(*proven, made); }
    bool IsSaved(const GameModel::SharedPose& made) const { return saved && *saved == made; }
    static bool SameEnds(const GameModel::SharedPose& a, const GameModel::SharedPose& b) { return a.ends == b.ends; }

    pw::PhaseSet phases() const override { return {}; }
    void runPhase(pw::World&, pw::FramePhase) override {}
};

} // namespace GameAssets::Scripts::GamePlay
