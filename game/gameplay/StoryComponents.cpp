#include "game/gameplay/StoryComponents.h"

#include "game/gameplay/CameraFollow.h"
#include "game/gameplay/LineIntersection.h"
#include "game/gameplay/Npc.h"

namespace GameAssets::Scripts::GamePlay {

void RegisterStoryComponents() {
    Npc::RegisterFields();
    GameManager::CameraFollow::RegisterFields();
    LineIntersection::RegisterFields();
}

} // namespace GameAssets::Scripts::GamePlay
