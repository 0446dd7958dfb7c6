/*
 * Makes the story's components known to the engine through the RegisterFields of each;
 * CameraFollow is the one reached through the GameManager namespace.
 */
#include "game/gameplay/StoryComponents.h"

#include "game/gameplay/CameraFollow.h"
#include "game/gameplay/LineIntersection.h"
#include "game/gameplay/Npc.h"
#include "game/gameplay/NpcCheer.h"
#include "game/gameplay/WinLights.h"

namespace GameAssets::Scripts::GamePlay {

void RegisterStoryComponents() {
    Npc::RegisterFields();
    GameManager::CameraFollow::RegisterFields();
    LineIntersection::RegisterFields();
    WinLights::RegisterFields();
    NpcCheer::RegisterFields();
}

} // namespace GameAssets::Scripts::GamePlay
