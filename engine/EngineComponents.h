#pragma once
// Registers every component type of the engine with the component registry, once at start-up.

namespace pw {

void registerEngineComponents();

} // namespace pw
