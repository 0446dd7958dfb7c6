#pragma once
// Hands the heap's free pages back to the system after each scene load. A level change frees the
// whole scene and builds the next one among the objects kept across loads, so the allocator's
// free space ends up scattered and, without this, the program's resident size creeps up level
// after level although the memory in use stays the same.

#include <cstdint>

namespace pw {
class World;
}

namespace pw::app {

class FreedMemory {
public:
    /// Call after each frame; releases once per scene load of `world`.
    void afterFrame(const pw::World& world);

private:
    std::uint64_t _seenLoads = 0;
};

} // namespace pw::app
