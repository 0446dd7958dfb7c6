/*
 * Raises the matching test event on the frame in which W or L goes down, both if the keys go down
 * together.
 */
#include "game/core/GameEvent.h"

#include "engine/core/World.h"

namespace GameAssets::Scripts::GameEvent {

void GameEvent::everyFrame() {
    pw::Input& input = world().input();
    if (input.wentDown(pw::Key::W)) OnTestWin.raise();
    if (input.wentDown(pw::Key::L)) OnTestLose.raise();
}

} // namespace GameAssets::Scripts::GameEvent
