#pragma once
// The first component of a class on an object, found once and kept while it lives. Components are
// only added at the end of an object's list and taken out of it, so the one found first stays the
// first until it goes; the look-up after that searches again. For frame calls that ask for a
// neighbour every frame, where the type cast failing on each other component is dear.

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace pw {

template <class T>
class KeptComponent {
public:
    /// The first T on `object`, or null; the same as object.component<T>().
    T* on(const SceneObject& object) const {
        if (T* kept = _kept.get(); kept && &kept->object() == &object) return kept;
        T* found = object.component<T>();
        _kept = found;
        return found;
    }

private:
    mutable Ref<T> _kept;
};

} // namespace pw
