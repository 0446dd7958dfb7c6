#pragma once
// The ordered list that owns an object's children, or a scene's roots. Every object keeps the slot
// it sits in, so taking one out costs the same however many siblings it has: the slot is left
// empty, and the gaps are closed (in order) the next time the list is read by position.

#include <cstddef>
#include <memory>
#include <vector>

namespace pw {

class SceneObject;

class ChildList {
public:
    using Storage = std::vector<std::unique_ptr<SceneObject>>;

    ChildList();
    ~ChildList();
    ChildList(const ChildList&) = delete;
    ChildList& operator=(const ChildList&) = delete;

    std::size_t size() const { return _items.size() - _holes; }
    bool empty() const { return size() == 0; }
    SceneObject& operator[](std::size_t index) const {
        closeGaps();
        return *_items[index];
    }
    /// The last object; the list is never left with an empty slot at its end.
    SceneObject& back() const { return *_items.back(); }
    bool contains(const SceneObject& object) const;
    /// The object's position among the others.
    std::size_t indexOf(const SceneObject& object) const;

    void pushBack(std::unique_ptr<SceneObject> object);
    /// Puts the object at `index` (at most size()), moving the later ones up.
    void insert(std::size_t index, std::unique_ptr<SceneObject> object);
    /// Takes the object out, leaving the others in order; it must be in the list.
    std::unique_ptr<SceneObject> take(SceneObject& object);
    /// Destroys every object, first to last.
    void clear();

    Storage::const_iterator begin() const {
        closeGaps();
        return _items.begin();
    }
    Storage::const_iterator end() const { return _items.end(); }

private:
    void closeGaps() const {
        if (_holes > 0) compact();
    }
    void compact() const;

    // Compacting is invisible from outside: positions count only the objects, never the gaps.
    mutable Storage _items;
    mutable std::size_t _holes = 0;
};

} // namespace pw
