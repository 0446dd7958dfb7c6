/*
 * Registers the fields of the code screen and the daily pose screen in one call.
 */
#include "game/gameplay/PoseScreenComponents.h"

#include "game/gameplay/UIPlayCode.h"
#include "game/gameplay/UIPoseOfTheDay.h"

namespace GameAssets::Scripts::GamePlay {

void RegisterPoseScreenComponents() {
    UIPlayCode::RegisterFields();
    UIPoseOfTheDay::RegisterFields();
}

} // namespace GameAssets::Scripts::GamePlay
