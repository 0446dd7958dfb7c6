#pragma once
// Where the handles rest between drags. A limb the player has not placed yet hangs from the body as
// it did at the start: its handle rides with the bone its chain stands on, so moving the hips or the
// chest carries it along. A placed end holds its place while the rest of the body is posed, in
// whichever order, until its chain can no longer reach it; its handle then goes back onto the end,
// so no handle is left floating away from its limb. The `standing` chains (the feet on the ground)
// hold their place from the start. Sits on the player's object, before the rig, so that it places
// the riding handles after the hips' solve and before the limbs' solves of each frame.

#include "engine/core/Component.h"
#include "engine/core/KeptComponent.h"
#include "engine/math/Vec3.h"

#include <string>
#include <vector>

namespace GameAssets::Scripts::GamePlay {

class InverseKinematic;
namespace Player {
class Player;
}

class HandleTether : public pw::Component {
public:
    static void RegisterFields();

    /// Per solver of the player's list: whether its end holds a place of its own (placed or standing);
    /// empty before the round's handles exist.
    const std::vector<bool>& Placed() const { return _placed; }
    /// Puts back what Placed told (an undone drag); a list of another length is ignored.
    void SetPlaced(const std::vector<bool>& placed);
    /// Every chain but the standing ones hangs from the body again (the pose was reset).
    void Loosen();

    /// World units: an end this far from its resting handle cannot reach it.
    float slack = 0.005f;
    /// Names of the chains' end bones that hold their place from the start.
    std::vector<std::string> standing;

protected:
    void everyFrame() override;
    void afterFrame() override;

private:
    /// Learns, once every handle exists, where each end hangs from the bone its chain stands on.
    bool Learn();
    bool Standing(const InverseKinematic& solver) const;

    pw::KeptComponent<Player::Player> _player;

    /// Per solver: the end's place in the space of the bone above its chain, at the start.
    std::vector<pw::Vec3> _hanging;
    std::vector<bool> _placed;
    std::vector<bool> _held;
};

} // namespace GameAssets::Scripts::GamePlay
