#pragma once
// Registers every component type of the engine with the component registry, and the engine's
// asset file kinds with the loader, once at start-up.

namespace pw {

void registerEngineComponents();

} // namespace pw
