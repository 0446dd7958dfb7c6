#pragma once
// Tells the player which limbs are done: every frame of the round, a handle whose chain end lies
// within its share of the finish tolerance (the distance sum that fills the bar to 80 %) shows its
// ring. It also keeps which ends the level moves (those off their namesakes when the round starts)
// and how many of them are in place, for the round's counter and its guides. Sits on the player's
// object; the ring is the child named `ringName` of the handle's icon.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/KeptComponent.h"

#include <string>
#include <vector>

namespace pw {
class Collidable;
}

namespace GameAssets::Scripts::GameUI::UIGameStart {
class UIGameStart;
}

namespace GameAssets::Scripts::GamePlay {

class InverseKinematic;
namespace Player {
class Player;
}

/// The marker on a solver's chain end and its namesake on the target pose (either may be null).
struct MarkerPair {
    const pw::Collidable* mine = nullptr;
    const pw::Collidable* target = nullptr;
};

/// The player's marker pair of `solver`'s chain: the first half of the player's colliders are its
/// own, the second half the target's, matched by name.
MarkerPair markerPairOf(const Player::Player& player, const InverseKinematic& solver);

class LimbDoneMarks : public pw::Component {
public:
    /// World units a chain end may be off its namesake and still count as done; 0 without markers
    /// or without the in-round screen.
    float Share() const;
    /// Whether the solver's chain end is within its share of its namesake (false for a retired handle).
    bool InPlace(const InverseKinematic& solver) const;
    /// The same, for callers that look at every chain in a frame: the player and its share found once.
    float Share(const Player::Player& player) const;
    bool InPlace(const Player::Player& player, const InverseKinematic& solver, float share) const;
    /// The target pose's marker this chain's end is measured against; none without a pair.
    const pw::Collidable* TargetOf(const InverseKinematic& solver) const;
    /// Whether the level asks this chain's end to move (known once the round has started).
    bool Moves(const InverseKinematic& solver) const;
    /// Ends the level moves, and how many of them are in place; both 0 before the round starts.
    int MovedCount() const { return static_cast<int>(_moved.size()); }
    int PlacedCount() const;
    /// The round has started: the ends to move are known.
    bool Known() const { return _known; }

    static void RegisterFields();

    std::string ringName = "Ring";
    /// 0..1: the part of the finish tolerance one end may use; 0 splits it evenly over the markers.
    float ringShare = 0.0f;
    /// World units: an end this close to its namesake at the start is one the level leaves alone.
    static constexpr float UNMOVED = 1e-4f;

protected:
    void everyFrame() override;

private:
    void LearnMovedEnds();
    const Player::Player* PlayerHere() const { return _player.on(object()); }
    /// The in-round screen, found once and kept while it lives: the screen list is fixed.
    const GameUI::UIGameStart::UIGameStart* RoundScreen() const;

    pw::KeptComponent<Player::Player> _player;
    mutable pw::Ref<GameUI::UIGameStart::UIGameStart> _round;

    std::vector<pw::Ref<InverseKinematic>> _moved;
    bool _known = false;
};

} // namespace GameAssets::Scripts::GamePlay
