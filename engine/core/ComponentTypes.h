#pragma once
// The registry of component types that templates and scene files may name: for each type its name,
// a factory, its author-set fields with their codecs and the operations a file may bind to. Engine
// and game register their types once at start-up (registerEngineComponents, and the game's own list).
//
//   ComponentTypes::global().add<Spinner>("Spinner").field("speed", &Spinner::speed);
//   ComponentTypes::global().operation<Spinner>("Reverse", &Spinner::reverse);

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/FieldTable.h"

#include <cassert>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace pw {

using ComponentField = FieldEntry<Component>;

/// An operation without arguments that scene files may name (a button's press list calls it).
struct ComponentOperation {
    std::string name;
    std::function<void(Component&)> run;
};

struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<ComponentField> fields;
    std::vector<ComponentOperation> operations;

    const ComponentField* field(std::string_view fieldName) const { return findField(fields, fieldName); }
    const ComponentOperation* operation(std::string_view operationName) const;
    /// The operations' names, comma-separated, for error messages.
    std::string operationNames() const;
};

template <class T>
using ComponentTypeBuilder = FieldTableBuilder<Component, T>;

class ComponentTypes {
public:
    static ComponentTypes& global();

    /// Registers T under `name`; registering a name again replaces the earlier entry.
    template <class T>
    ComponentTypeBuilder<T> add(std::string name) {
        ComponentType& type = _types[name];
        type.name = name;
        type.fields.clear();
        type.operations.clear();
        type.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        _names[std::type_index(typeid(T))] = name;
        return ComponentTypeBuilder<T>(type.fields);
    }

    /// Lets scene files name `method` of the registered type T as `name`. T must be registered.
    template <class T, class C>
        requires std::is_base_of_v<C, T>
    void operation(std::string name, void (C::*method)()) {
        auto it = _names.find(std::type_index(typeid(T)));
        assert(it != _names.end() && "register the component type before its operations");
        if (it == _names.end()) return;
        _types[it->second].operations.push_back(
            {std::move(name), [method](Component& c) { (static_cast<T&>(c).*method)(); }});
    }

    const ComponentType* find(std::string_view name) const;
    /// The registered name of a component's dynamic type, or empty.
    std::string nameOf(const Component& component) const;

private:
    std::map<std::string, ComponentType, std::less<>> _types;
    std::map<std::type_index, std::string> _names;  // so that operations can be added by type
};

} // namespace pw
