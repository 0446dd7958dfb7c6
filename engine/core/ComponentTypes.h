#pragma once
// The registry of component types that templates and scene files may name: for each type its name,
// a factory and its author-set fields with their codecs. Engine and game register their types once
// at start-up (registerEngineComponents, and the game's own list).
//
//   ComponentTypes::global().add<Spinner>("Spinner").field("speed", &Spinner::speed);

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace pw {

struct ComponentField {
    std::string name;
    std::function<FieldError(Component&, const Json&, FieldContext&)> read;
};

struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<ComponentField> fields;

    const ComponentField* field(std::string_view fieldName) const;
};

template <class T>
class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentType& type) : _type(type) {}

    // The member may belong to a base class of T (a field declared by a base such as a singleton's).
    template <class V, class C>
        requires std::is_base_of_v<C, T>
    ComponentTypeBuilder& field(std::string name, V C::*member) {
        _type.fields.push_back({std::move(name), [member](Component& c, const Json& j, FieldContext& context) {
                                    C& owner = static_cast<T&>(c);
                                    return FieldCodec<V>::read(j, owner.*member, context);
                                }});
        return *this;
    }

    /// A field read by a function of the component's own (for setters and derived values).
    ComponentTypeBuilder& field(std::string name, std::function<FieldError(T&, const Json&, FieldContext&)> read) {
        _type.fields.push_back({std::move(name), [read = std::move(read)](Component& c, const Json& j, FieldContext& context) {
                                    return read(static_cast<T&>(c), j, context);
                                }});
        return *this;
    }

private:
    ComponentType& _type;
};

class ComponentTypes {
public:
    static ComponentTypes& global();

    /// Registers T under `name`; registering a name again replaces the earlier entry.
    template <class T>
    ComponentTypeBuilder<T> add(std::string name) {
        ComponentType& type = _types[name];
        type.name = name;
        type.fields.clear();
        type.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        _names[std::type_index(typeid(T))] = name;
        return ComponentTypeBuilder<T>(type);
    }

    const ComponentType* find(std::string_view name) const;
    /// The registered name of a component's dynamic type, or empty.
    std::string nameOf(const Component& component) const;

private:
    std::map<std::string, ComponentType, std::less<>> _types;
    std::map<std::type_index, std::string> _names;
};

} // namespace pw
