#pragma once
// Picks a pose to be played as the next scene's level: the level is built on the first level's
// template, bent within the rig's limits, and handed to LevelChoice with the pose's share code (and
// its date, for the pose of the day). The saved progress is not touched.

#include "engine/core/Result.h"
#include "game/core/LevelChoice.h"
#include "game/data/SharedPose.h"

#include <string>

namespace pw {
class World;
}

namespace GameAssets::Scripts::GamePlay {

class PosePick {
public:
    /// True once picked; an error line (and nothing picked) when the level cannot be built.
    /// `dailyDate` ("YYYY-MM-DD") for the pose of that day.
    static pw::Result<bool> Pick(pw::World& world, const GameModel::SharedPose& pose, GameManager::PoseOrigin origin,
                                 std::string dailyDate = {});
};

} // namespace GameAssets::Scripts::GamePlay
