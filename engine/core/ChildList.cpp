/*
 * Owns objects in a vector and stores each one's index in its _slot, so finding and taking one
 * needs no search. Taking from the middle leaves a null gap, counted in _holes, and the order of
 * the rest stays as it was.
 */
#include "engine/core/ChildList.h"

#include "engine/core/SceneObject.h"

#include <cassert>

namespace pw {

ChildList::ChildList() = default;

ChildList::~ChildList() = default;

bool ChildList::contains(const SceneObject& object) const {
    // The slot alone proves nothing: a taken object keeps its old number, which may now belong to
    // another, so the pointer is compared too.
    return object._slot < _items.size() && _items[object._slot].get() == &object;
}

std::size_t ChildList::indexOf(const SceneObject& object) const {
    // With the middle of three taken, the last still has slot 2; its index is 1 only after the gap
    // is closed.
    closeGaps();
    assert(contains(object) && "the object must be in the list");
    return object._slot;
}

void ChildList::pushBack(std::unique_ptr<SceneObject> object) {
    object->_slot = _items.size();
    _items.push_back(std::move(object));
}

void ChildList::insert(std::size_t index, std::unique_ptr<SceneObject> object) {
    closeGaps();
    assert(index <= _items.size() && "insert position out of range");
    _items.insert(_items.begin() + static_cast<std::ptrdiff_t>(index), std::move(object));
    for (std::size_t i = index; i < _items.size(); ++i) _items[i]->_slot = i;
}

std::unique_ptr<SceneObject> ChildList::take(SceneObject& object) {
    assert(contains(object) && "the object must be in the list");
    std::unique_ptr<SceneObject> owned = std::move(_items[object._slot]);
    if (object._slot + 1 == _items.size()) {
        // Taken from the end: trailing gaps go too, so back() always names an object.
        _items.pop_back();
        // Taking C from [A, gap, C] also drops the gap and leaves [A].
        while (!_items.empty() && !_items.back()) {
            _items.pop_back();
            --_holes;
        }
    } else {
        ++_holes;
    }
    return owned;
}

void ChildList::clear() {
    _items.clear();
    _holes = 0;
}

// Slides the objects down in order. `kept` never passes `i`, so a move only lands on a gap or an
// already emptied slot.
void ChildList::compact() const {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _items.size(); ++i) {
        if (!_items[i]) continue;
        _items[i]->_slot = kept;
        if (i != kept) _items[kept] = std::move(_items[i]);
        ++kept;
    }
    _items.resize(kept);
    _holes = 0;
}

} // namespace pw
