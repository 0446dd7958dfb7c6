/*
 * A ring where `_first` marks the oldest line and `_size` how many count; `append` hands out a
 * slot for the caller to fill, and `setCapacity` lays the kept lines out again from slot 0.
 */
#include "engine/core/LogLines.h"

#include <algorithm>
#include <utility>

namespace pw {

LogLine& LogLines::append() {
    LogLine* slot = nullptr;
    if (_size < _slots.size()) {
        slot = &_slots[(_first + _size) % _slots.size()];
        ++_size;
    } else {
        slot = &_slots[_first];
        _first = (_first + 1) % _slots.size();
    }
    slot->level = LogLevel::Info;
    if (slot->text.capacity() > kMostKeptText) {
        std::string fresh;
        fresh.reserve(kSlotText);
        slot->text.swap(fresh);
    }
    slot->text.clear();
    return *slot;
}

void LogLines::setCapacity(std::size_t capacity) {
    capacity = std::max<std::size_t>(capacity, 1);
    const std::size_t kept = std::min(_size, capacity);
    std::vector<LogLine> slots(capacity);
    for (std::size_t i = 0; i < kept; ++i) {
        // Full ring of 3 with `_first` 1, cut to 2: slots 2 and 0 move, the newest two. From the
        // constructor `kept` is 0, so the empty ring is never indexed.
        slots[i] = std::move(_slots[(_first + _size - kept + i) % _slots.size()]);
    }
    for (LogLine& slot : slots) slot.text.reserve(kSlotText);
    _slots = std::move(slots);
    _first = 0;
    _size = kept;
}

} // namespace pw
