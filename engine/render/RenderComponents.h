#pragma once
// Registers the render model's component types (mesh, skinned mesh, sprite and line visuals,
// particle effects, effect volumes) with their author-set fields, so that templates and scene
// files can name them. Called once at start-up.

namespace pw {

void registerRenderComponents();

} // namespace pw
