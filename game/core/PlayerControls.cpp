/*
 * Finds the world's player through a slot keyed by the port's type.
 */
#include "game/core/PlayerControls.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace GameAssets::Scripts::GameBase {

pw::Ref<pw::Component>& PlayerControls::Slot(pw::World& world) { return world.uniqueSlot<PlayerControls>(); }

// The slot holds a Component, which is unrelated to PlayerControls, hence the dynamic_cast; an
// empty slot gives null.
PlayerControls* PlayerControls::Of(pw::World& world) { return dynamic_cast<PlayerControls*>(Slot(world).get()); }

} // namespace GameAssets::Scripts::GameBase
