/*
 * Turns a shared pose into the level chosen for play. The first level supplies both the bend
 * limits and the template that PoseLevel builds on, and the result goes to LevelChoice together
 * with its origin, code and date. LevelChoice is called only after the build succeeds, so a
 * failure leaves the earlier choice standing.
 */
#include "game/gameplay/PosePick.h"

#include "engine/core/World.h"
#include "game/core/Level.h"
#include "game/core/LevelChoice.h"
#include "game/data/LevelManager.h"
#include "game/data/PoseCode.h"
#include "game/gameplay/PoseLevel.h"
#include "game/gameplay/PoseSolver.h"

namespace GameAssets::Scripts::GamePlay {

pw::Result<bool> PosePick::Pick(pw::World& world, const GameModel::SharedPose& pose, GameManager::PoseOrigin origin,
                                std::string dailyDate) {
    const auto* levels = GameManager::LevelManager::Instance(world);
    const auto first = levels ? levels->FirstLevel() : nullptr;
    if (!first) return pw::Error{"pose level: [" + world.activeSceneName() + "] no level to build a pose on"};
    std::string unread;
    const std::shared_ptr<pw::Template> prefab = first->levelPrefab.get(unread);
    // An unreadable template gives empty ranges here and its message is dropped, because
    // PoseLevel::Make reads the same template and returns that error itself.
    const JointRanges limits = prefab ? JointLimits(prefab->root) : JointRanges{};
    auto level = PoseLevel::Make(*first, pose, limits);
    if (!level) return pw::Error{level.error()};
    // A pose the writer refuses still plays; it only has no code to share.
    const pw::Result<std::string> code = GameModel::PoseCode::Write(pose);
    world.system<GameManager::LevelChoice>().PickPose(std::move(level.value()), origin, code ? code.value() : std::string(),
                                                      std::move(dailyDate));
    return true;
}

} // namespace GameAssets::Scripts::GamePlay
