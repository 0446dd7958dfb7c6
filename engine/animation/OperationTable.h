#pragma once
// A table of named const operations of one class that share one signature, for look-ups by name at
// run time. Classes list operations that are not part of their public interface here (the
// operations stay private; the table is the one way in). A look-up that fails says what was asked
// for and, for a wrong result type, what the operation gives.
//
//   static const OperationTable<T, std::int32_t, std::string>& operations();   // in the class
//   auto bound = T::operations().bind<std::int32_t, std::string>("ResolveHash");

#include "engine/core/Result.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace pw {

/// The qualified name of a type ("pw::AnimationController"), or the compiler's own name for it.
std::string demangledTypeName(const std::type_info& type);

/// A readable name for a type, as the table reports it: int32, string, or the qualified class name.
template <class T>
std::string typeNameOf() {
    if constexpr (std::is_same_v<T, std::int32_t>) return "int32";
    else if constexpr (std::is_same_v<T, float>) return "float";
    else if constexpr (std::is_same_v<T, std::string>) return "string";
    else return demangledTypeName(typeid(T));
}

template <class Object, class Argument, class R>
class OperationTable {
public:
    using Member = R (Object::*)(Argument) const;
    struct Entry {
        const char* name;
        Member member;
    };

    OperationTable(std::initializer_list<Entry> entries) : _entries(entries) {}

    /// What every operation of the table gives, as typeNameOf names it.
    static std::string resultTypeName() { return typeNameOf<R>(); }

    /// The operation of that name called with an A and giving a V, or what is missing.
    template <class A, class V>
    Result<std::function<V(const Object&, A)>> bind(std::string_view name) const {
        const std::string signature = typeNameOf<Object>() + "." + std::string(name) + "(" + typeNameOf<A>() + ")";
        const Entry* entry = find(name);
        if (!entry || !std::is_same_v<A, Argument>) return Error{"operations: [" + signature + "] no such operation"};
        if constexpr (!std::is_same_v<V, R> || !std::is_same_v<A, Argument>) {
            return Error{"operations: [" + signature + "] gives " + typeNameOf<R>() + ", not " + typeNameOf<V>()};
        } else {
            const Member member = entry->member;
            return std::function<V(const Object&, A)>([member](const Object& o, A a) { return (o.*member)(a); });
        }
    }

private:
    const Entry* find(std::string_view name) const {
        for (const Entry& e : _entries) {
            if (e.name == name) return &e;
        }
        return nullptr;
    }

    std::vector<Entry> _entries;
};

} // namespace pw
