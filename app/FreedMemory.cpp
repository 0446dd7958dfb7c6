/*
 * Trims the glibc heap when the world's load count differs from the last one seen.
 */
#include "app/FreedMemory.h"

#include "engine/core/World.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace pw::app {

void FreedMemory::afterFrame(const pw::World& world) {
    if (world.sceneLoads() == _seenLoads) return;
    _seenLoads = world.sceneLoads();
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}

} // namespace pw::app
