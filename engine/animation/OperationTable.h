#pragma once
// A table of named operations of one class, for look-ups by name at run time: each entry records its
// object, argument and result types, so that a caller can bind an operation with the types it
// expects and be told exactly what was found instead. Classes list operations that are not part of
// their public interface here (the operations stay private; the table is the one way in).
//
//   static const OperationTable& operations();   // in the class
//   auto bound = T::operations().bind<T, std::int32_t, std::string>("ResolveHash");

#include "engine/core/Result.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace pw {

/// The qualified name of a type ("pw::AnimationController"), or the compiler's own name for it.
std::string demangledTypeName(const std::type_info& type);

/// A readable name for a type, as the table reports it: int32, string, or the qualified class name.
template <class T>
std::string typeNameOf() {
    if constexpr (std::is_same_v<T, std::int32_t>) return "int32";
    else if constexpr (std::is_same_v<T, std::uint32_t>) return "uint32";
    else if constexpr (std::is_same_v<T, float>) return "float";
    else if constexpr (std::is_same_v<T, double>) return "double";
    else if constexpr (std::is_same_v<T, bool>) return "bool";
    else if constexpr (std::is_same_v<T, std::string>) return "string";
    else if constexpr (std::is_same_v<T, void>) return "void";
    else return demangledTypeName(typeid(T));
}

class OperationTable {
public:
    struct Operation {
        std::string name;
        std::type_index objectType;
        std::type_index argumentType;
        std::type_index resultType;
        std::string objectTypeName;
        std::string argumentTypeName;
        std::string resultTypeName;
        void (*invoke)(const void* object, const void* argument, void* result);
    };

    /// A bound operation: call it with the object and the argument.
    template <class Object, class Argument, class R>
    class Bound {
    public:
        explicit Bound(const Operation& operation) : _operation(&operation) {}
        R operator()(const Object& object, Argument argument) const {
            R result{};
            _operation->invoke(&object, &argument, &result);
            return result;
        }

    private:
        const Operation* _operation;
    };

    /// Adds a const member operation taking one argument, under `name`.
    template <auto Method>
    OperationTable& add(std::string name);

    /// The operation of that name taking that argument type, or null.
    const Operation* find(std::string_view name, std::type_index argument) const;
    const std::vector<Operation>& all() const { return _operations; }

    /// Binds an operation by name and types; the error names what is missing or what was found.
    template <class Object, class Argument, class R>
    Result<Bound<Object, Argument, R>> bind(std::string_view name) const {
        const std::string signature =
            typeNameOf<Object>() + "." + std::string(name) + "(" + typeNameOf<Argument>() + ")";
        const Operation* op = find(name, typeid(Argument));
        if (!op || op->objectType != std::type_index(typeid(Object)))
            return Error{"operations: [" + signature + "] no such operation"};
        if (op->resultType != std::type_index(typeid(R)))
            return Error{"operations: [" + signature + "] gives " + op->resultTypeName + ", not " + typeNameOf<R>()};
        return Bound<Object, Argument, R>(*op);
    }

private:
    template <class M>
    struct MethodParts;
    template <class C, class R, class A>
    struct MethodParts<R (C::*)(A) const> {
        using Object = C;
        using Result = R;
        using Argument = A;
    };

    std::vector<Operation> _operations;
};

template <auto Method>
OperationTable& OperationTable::add(std::string name) {
    using Parts = MethodParts<decltype(Method)>;
    using Object = typename Parts::Object;
    using Argument = typename Parts::Argument;
    using R = typename Parts::Result;
    _operations.push_back({std::move(name), typeid(Object), typeid(Argument), typeid(R), typeNameOf<Object>(),
                           typeNameOf<Argument>(), typeNameOf<R>(),
                           [](const void* object, const void* argument, void* result) {
                               *static_cast<R*>(result) = (static_cast<const Object*>(object)->*Method)(
                                   *static_cast<const Argument*>(argument));
                           }});
    return *this;
}

inline const OperationTable::Operation* OperationTable::find(std::string_view name, std::type_index argument) const {
    for (const Operation& op : _operations) {
        if (op.name == name && op.argumentType == argument) return &op;
    }
    return nullptr;
}

} // namespace pw
