#pragma once
// Registration of the components that only the helper scenes use: they keep a flight going, drag
// handles over the ground and herd bodies after the pointer.

namespace GameAssets::Scripts::Demos {

void RegisterDemoComponents();

} // namespace GameAssets::Scripts::Demos
