#pragma once
// Slots with generations: an id names a slot and the generation it was given, so once the slot is
// released (and perhaps taken again) every old id reads as gone instead of naming the new tenant.
// The handle table, the task scheduler and the tween system keep their entries in one of these.
// Generation 0 never names a live slot. Slots are reused last freed, first taken.

#include <cstdint>
#include <utility>
#include <vector>

namespace pw {

struct SlotId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
};

template <class T>
class SlotPool {
public:
    /// A free slot (or a new one) with a fresh generation; its value is what the last tenant left,
    /// or a default T in a new slot.
    SlotId acquire() {
        std::uint32_t index;
        if (_free.empty()) {
            index = static_cast<std::uint32_t>(_slots.size());
            _slots.emplace_back();
        } else {
            index = _free.back();
            _free.pop_back();
        }
        Slot& s = _slots[index];
        ++s.generation;
        s.inUse = true;
        return {index, s.generation};
    }
    /// Every id of the slot reads as gone from now on, while the slot stays taken (an entry that is
    /// finished but still on a list being walked).
    void retire(std::uint32_t index) { ++_slots[index].generation; }
    /// Gives the slot back; every id of it reads as gone.
    void release(std::uint32_t index) {
        Slot& s = _slots[index];
        ++s.generation;
        s.inUse = false;
        _free.push_back(index);
    }

    bool alive(SlotId id) const {
        return id.generation != 0 && id.index < _slots.size() && _slots[id.index].generation == id.generation;
    }
    /// The value of a live id, or null.
    T* find(SlotId id) { return alive(id) ? &_slots[id.index].value : nullptr; }
    const T* find(SlotId id) const { return alive(id) ? &_slots[id.index].value : nullptr; }

    T& operator[](std::uint32_t index) { return _slots[index].value; }
    const T& operator[](std::uint32_t index) const { return _slots[index].value; }
    SlotId idOf(std::uint32_t index) const { return {index, _slots[index].generation}; }
    bool inUse(std::uint32_t index) const { return _slots[index].inUse; }
    /// Slots ever made, taken or free.
    std::uint32_t capacity() const { return static_cast<std::uint32_t>(_slots.size()); }

private:
    struct Slot {
        T value{};
        std::uint32_t generation = 0;
        bool inUse = false;
    };
    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _free;
};

} // namespace pw
