#pragma once
// The members a system walks every frame (sound sources, particle effects, animation controllers,
// bodies and colliders), safe to change from inside the walk: a member removed during it is skipped
// from then on and leaves the list after the walk; one added during it waits for the next walk.
// Members are held by Ref, so a destroyed one reads as empty and is dropped as well.

#include "engine/core/Handle.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace pw {

template <class T>
class DeferredList {
public:
    /// Adds `item` once, at the end.
    void add(T& item) {
        if (!contains(item)) _items.emplace_back(item);
    }
    void remove(T& item) {
        for (Ref<T>& slot : _items) {
            if (slot.get() == &item) slot.reset();
        }
        if (_walking == 0) compact();
    }
    bool contains(const T& item) const {
        return std::any_of(_items.begin(), _items.end(), [&item](const Ref<T>& r) { return r.get() == &item; });
    }

    /// Calls `visit(T&)` for each member present when the walk began and still there, in the order
    /// they were added.
    template <class Visit>
    void forEach(Visit&& visit) {
        ++_walking;
        const std::size_t count = _items.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (T* item = _items[i].get()) visit(*item);
        }
        if (--_walking == 0) compact();
    }
    /// The same without changes allowed, for queries.
    template <class Visit>
    void forEach(Visit&& visit) const {
        for (const Ref<T>& r : _items) {
            if (T* item = r.get()) visit(*item);
        }
    }

    /// Members still there, the ones added during a walk included.
    std::size_t size() const {
        return static_cast<std::size_t>(std::count_if(_items.begin(), _items.end(), [](const Ref<T>& r) { return bool(r); }));
    }

private:
    void compact() {
        std::erase_if(_items, [](const Ref<T>& r) { return !r; });
    }

    std::vector<Ref<T>> _items;
    int _walking = 0;
};

} // namespace pw
