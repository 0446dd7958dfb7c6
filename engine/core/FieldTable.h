#pragma once
// The author-set fields of a registered type (a component, a data record): each a name and how to
// read its JSON value into an object of the type. Types list their fields with a builder:
//
//   builder.field("speed", &Spinner::speed).field("mood", [](Spinner& s, const Json& j, FieldContext& c) {...});

#include "engine/core/FieldCodec.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace pw {

template <class Base>
struct FieldEntry {
    std::string name;
    std::function<FieldError(Base&, const Json&, FieldContext&)> read;
};

template <class Base>
const FieldEntry<Base>* findField(const std::vector<FieldEntry<Base>>& fields, std::string_view name) {
    for (const FieldEntry<Base>& f : fields) {
        if (f.name == name) return &f;
    }
    return nullptr;
}

/// Adds the fields of T (which derives from Base) to a field list.
template <class Base, class T>
class FieldTableBuilder {
public:
    explicit FieldTableBuilder(std::vector<FieldEntry<Base>>& fields) : _fields(fields) {}

    // The member may belong to a base class of T (a field declared by a base such as a singleton's).
    template <class V, class C>
        requires std::is_base_of_v<C, T>
    FieldTableBuilder& field(std::string name, V C::*member) {
        _fields.push_back({std::move(name), [member](Base& object, const Json& j, FieldContext& context) {
                               C& owner = static_cast<T&>(object);
                               return FieldCodec<V>::read(j, owner.*member, context);
                           }});
        return *this;
    }

    /// A field read by a function of the type's own (setters, nested records, derived values).
    FieldTableBuilder& field(std::string name, std::function<FieldError(T&, const Json&, FieldContext&)> read) {
        _fields.push_back({std::move(name), [read = std::move(read)](Base& object, const Json& j, FieldContext& context) {
                               return read(static_cast<T&>(object), j, context);
                           }});
        return *this;
    }

private:
    std::vector<FieldEntry<Base>>& _fields;
};

} // namespace pw
