#pragma once
// A handler that knows what it calls: an operation on an object, or a free function. Two
// delegates compare equal when they name the same operation on the same object, so a handler
// can be removed again by building the same delegate (a bare std::function cannot do that).
//
//   auto d = Delegate<bool>::bind<&Player::DoUpdateLimbDrag>(player);
//   auto f = Delegate<>::function<&someFreeFunction>();

#include <cassert>

namespace pw {

template <class... Args>
class Delegate {
public:
    Delegate() = default;

    template <auto Method, class C>
    static Delegate bind(C& object) {
        Delegate d;
        d._object = const_cast<void*>(static_cast<const void*>(&object));
        d._invoke = [](void* o, Args... args) { (static_cast<C*>(o)->*Method)(args...); };
        return d;
    }

    template <auto Function>
    static Delegate function() {
        Delegate d;
        d._invoke = [](void*, Args... args) { Function(args...); };
        return d;
    }

    void operator()(Args... args) const {
        assert(_invoke && "calling an empty delegate");
        _invoke(_object, args...);
    }
    explicit operator bool() const { return _invoke != nullptr; }
    const void* target() const { return _object; }

    // Each (class, operation) pair instantiates its own invoker, so the invoker names the operation.
    friend bool operator==(const Delegate& a, const Delegate& b) {
        return a._object == b._object && a._invoke == b._invoke;
    }

private:
    void* _object = nullptr;
    void (*_invoke)(void*, Args...) = nullptr;
};

} // namespace pw
