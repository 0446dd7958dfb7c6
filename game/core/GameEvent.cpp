/*
 * Fetches a world's event lists and raises the two test events from the keyboard.
 */
#include "game/core/GameEvent.h"

#include "engine/core/World.h"

namespace GameAssets::Scripts::GameEvent {

GameEvent::Lists& GameEvent::Of(pw::World& world) { return world.system<Lists>(); }

void GameEvent::everyFrame() {
    pw::Input& input = world().input();
    // During text entry W and L are just letters, so no event is raised.
    if (input.typing()) return;
    if (input.wentDown(pw::Key::W)) Of(world()).OnTestWin.raise();
    if (input.wentDown(pw::Key::L)) Of(world()).OnTestLose.raise();
}

} // namespace GameAssets::Scripts::GameEvent
