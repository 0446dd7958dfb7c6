#pragma once
// Reads a pose off the posed character, as the studio shares it: the joints' turns about the view
// axis and the hips' place, and from them the ends the maker moved. An end counts as moved when
// its own chain has carried it away from where that chain at rest would hold it, so an end that
// only rode along with the body (a hand when the chest bends, a foot when the hips move) is not.

#include "engine/core/Transform.h"
#include "game/data/SharedPose.h"
#include "game/gameplay/PoseSolver.h"

namespace GameAssets::Scripts::GamePlay {

class PoseReading {
public:
    /// Metres an end's own chain must carry it to count as moved: one step of the code's grid.
    static constexpr float MOVED = 0.04f;

    /// The planar pose of a skeleton whose joints bear the rig's names, under `poseRoot` (the
    /// object the hips hang from, standing where the stage's origin is).
    static PlanarPose Read(const PoseSolver& rig, const pw::Transform& poseRoot);
    /// The moved ends of a pose and their places; name and request left empty.
    static GameModel::SharedPose MovedEnds(const PoseSolver& rig, const PlanarPose& pose);
};

} // namespace GameAssets::Scripts::GamePlay
