/*
 * Answers what the next round should play from the choice the world holds. The static readers look
 * the system up without creating it, so a world where nothing was ever picked gets the fallbacks:
 * the saved level, null or empty.
 */
#include "game/core/LevelChoice.h"

#include "engine/core/World.h"
#include "game/core/Level.h"

namespace GameAssets::Scripts::GameManager {

std::int32_t LevelChoice::LevelToPlay(pw::World& world, std::int32_t savedLevel) {
    const LevelChoice* choice = world.findSystem<LevelChoice>();
    // With level 7 saved and 2 picked this gives 2; a pose does not count here, so callers ask
    // PoseToPlay separately.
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

std::string LevelChoice::PoseCode(pw::World& world) {
    const LevelChoice* choice = world.findSystem<LevelChoice>();
    return choice && choice->_pose ? choice->_code : std::string();
}

std::string LevelChoice::DailyDate(pw::World& world) {
    const LevelChoice* choice = world.findSystem<LevelChoice>();
    return choice && choice->_pose ? choice->_dailyDate : std::string();
}

std::optional<PoseOrigin> LevelChoice::Origin(pw::World& world) {
    const LevelChoice* choice = world.findSystem<LevelChoice>();
    // _origin keeps its last value when a pose is dropped, so the pose itself decides.
    if (!choice || !choice->_pose) return std::nullopt;
    return choice->_origin;
}

void LevelChoice::Pick(std::int32_t level, std::int32_t savedLevel) {
    _pose.reset();
    _code.clear();
    _dailyDate.clear();
    // Pick(4, 4) and Pick(-1, 4) both leave no pick, so level 4 plays as a normal round.
    if (level == savedLevel || level < 0) _picked.reset();
    else _picked = level;
}

} // namespace GameAssets::Scripts::GameManager
