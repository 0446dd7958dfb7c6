#include "game/core/LevelChoice.h"

#include "engine/core/World.h"
#include "game/core/Level.h"

namespace GameAssets::Scripts::GameManager {

std::int32_t LevelChoice::LevelToPlay(pw::World& world, std::int32_t savedLevel) {
    const LevelChoice* choice = world.findSystem<LevelChoice>();
    return choice && choice->_picked ? *choice->_picked : savedLevel;
}

bool LevelChoice::IsReplay(pw::World& world) {
    const LevelChoice* choice = world.findSystem<LevelChoice>();
    return choice && (choice->_picked.has_value() || choice->_pose);
}

std::shared_ptr<GameModel::Level> LevelChoice::PoseToPlay(pw::World& world) {
    const LevelChoice* choice = world.findSystem<LevelChoice>();
    return choice ? choice->_pose : nullptr;
}

void LevelChoice::Pick(std::int32_t level, std::int32_t savedLevel) {
    _pose.reset();
    if (level == savedLevel || level < 0) _picked.reset();
    else _picked = level;
}

} // namespace GameAssets::Scripts::GameManager
