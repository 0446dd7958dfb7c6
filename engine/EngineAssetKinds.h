#pragma once
// Registers the asset file kinds of the engine's own subsystems (textures, sprites, materials,
// sound clips, animation clips) with the asset loader, once at start-up.

namespace pw {

void registerEngineAssetKinds();

} // namespace pw
