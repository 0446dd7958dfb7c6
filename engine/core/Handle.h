#pragma once
// Weak references with generations. Every scene object, transform and component is `Tracked`: it
// owns a slot in a process-wide table for as long as it lives. A `Ref<T>` names the slot and the
// generation it saw, so once the thing is gone (and its slot perhaps reused) the reference reads
// as empty instead of dangling. The table has no lock: it belongs to one thread at a time, the
// first that touches it or the last that claimed it, and in debug builds a touch from any other
// thread stops the program with a message.

#include "engine/core/SlotPool.h"

#include <cstdint>
#include <type_traits>

namespace pw {

class Tracked {
public:
    Tracked();
    virtual ~Tracked();
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    std::uint32_t handleIndex() const { return _handleIndex; }
    std::uint32_t handleGeneration() const { return _handleGeneration; }

    /// The live object in a slot of that generation, or null. Every read of a reference asks it, many
    /// times a frame: inline in release builds; debug builds check the thread in Handle.cpp.
    static Tracked* resolve(std::uint32_t index, std::uint32_t generation) {
#ifdef NDEBUG
        const SlotPool<Tracked*>* table = _table;
        Tracked* const* found = table ? table->find({index, generation}) : nullptr;
        return found ? *found : nullptr;
#else
        return resolveChecked(index, generation);
#endif
    }
    /// Hands the table to the calling thread (the window's loader takes it while it builds the
    /// scene, the main thread takes it back after the join). The thread it came from must be done
    /// with every object and reference until it claims the table again.
    static void claimTable();

private:
    static Tracked* resolveChecked(std::uint32_t index, std::uint32_t generation);
    static SlotPool<Tracked*>& table();

    /// Made by the first tracked object and never freed: objects that outlive static destruction
    /// must still find their slots.
    static inline SlotPool<Tracked*>* _table = nullptr;
    std::uint32_t _handleIndex;
    std::uint32_t _handleGeneration;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            const Tracked* tracked = target;
            _index = tracked->handleIndex();
            _generation = tracked->handleGeneration();
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const {
        Tracked* tracked = Tracked::resolve(_index, _generation);
        if constexpr (std::is_same_v<T, Tracked>) {
            return tracked;
        } else {
            return static_cast<T*>(tracked);
        }
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = Ref(); }

    /// Equal when both name the same live object, or both are empty.
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;  // generation 0 never names a live object
};

} // namespace pw
