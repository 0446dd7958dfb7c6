#include "engine/core/Handle.h"

#include <vector>

namespace pw {
namespace {

struct Slot {
    Tracked* object = nullptr;
    std::uint32_t generation = 0;
};

struct HandleTable {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
};

// Never freed: objects that outlive static destruction must still find their slots.
HandleTable& table() {
    static HandleTable* t = new HandleTable;
    return *t;
}

} // namespace

Tracked::Tracked() {
    HandleTable& t = table();
    if (t.freeSlots.empty()) {
        _handleIndex = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back({});
    } else {
        _handleIndex = t.freeSlots.back();
        t.freeSlots.pop_back();
    }
    Slot& slot = t.slots[_handleIndex];
    ++slot.generation;
    slot.object = this;
    _handleGeneration = slot.generation;
}

Tracked::~Tracked() {
    HandleTable& t = table();
    Slot& slot = t.slots[_handleIndex];
    slot.object = nullptr;
    ++slot.generation;  // every reference to this life reads as empty from now on
    t.freeSlots.push_back(_handleIndex);
}

Tracked* Tracked::resolve(std::uint32_t index, std::uint32_t generation) {
    const HandleTable& t = table();
    if (generation == 0 || index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[index];
    return slot.generation == generation ? slot.object : nullptr;
}

} // namespace pw
