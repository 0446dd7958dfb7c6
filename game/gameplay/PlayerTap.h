#pragma once
// The player's tap action, played by the in-round screen's tap button after the win: the pose may
// turn half round, the action animation plays, the limb solvers stop, and every bystander that a
// ball of the player's `radius` meets on its way from the pose along +z reacts.

namespace GameAssets::Scripts::GamePlay::Player {

class Player;

class PlayerTap {
public:
    /// The body of Player::Heek.
    static void Heek(Player& player);
};

} // namespace GameAssets::Scripts::GamePlay::Player
