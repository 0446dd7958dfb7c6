#pragma once
// The player's win celebration, started by Winner and run once per player: the handles retire, the
// pose snaps onto the target pose, the bloom swells as the outline goes off, the camera glides to its
// showcase place, then the tap button shows and the bystanders walk. A scene reference missing at a
// step ends it there with one log line.

#include "engine/core/Handle.h"
#include "engine/tasks/DetachedTask.h"

namespace pw {
class EffectVolume;
class Transform;
class Visual;
} // namespace pw

namespace GameAssets::Scripts::GamePlay::Player {

class Player;

class PlayerWinSequence {
public:
    /// The body of Player::DoWin: returns at once and goes on over the following frames.
    /// `clickedwin` is the player's once-only flag; `ppvolume` holds the bloom, `body` the outline.
    static void DoWin(Player& player, pw::Ref<pw::EffectVolume> ppvolume, pw::Ref<pw::Visual> body, bool& clickedwin);
    /// Copies local positions and rotations from `origin`'s tree onto `target`'s, child by child
    /// matched by exact name; children without a namesake keep their subtrees as they are.
    static void AutoFit(const pw::Transform& origin, pw::Transform& target);

private:
    static pw::DetachedTask Run(pw::Ref<Player> player, pw::Ref<pw::EffectVolume> ppvolume, pw::Ref<pw::Visual> body);
    static bool Snap(Player& player);
    static bool StartBloom(Player& player, pw::EffectVolume* ppvolume);
    static void PlayCameraMove(Player& player);
    static void Showcase(Player& player);
};

} // namespace GameAssets::Scripts::GamePlay::Player
