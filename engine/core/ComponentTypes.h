#pragma once
// The registry of component types that templates and scene files may name: for each type its name,
// a factory and its author-set fields with their codecs. Engine and game register their types once
// at start-up (registerEngineComponents, and the game's own list).
//
//   ComponentTypes::global().add<Spinner>("Spinner").field("speed", &Spinner::speed);

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/FieldTable.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pw {

using ComponentField = FieldEntry<Component>;

struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<ComponentField> fields;

    const ComponentField* field(std::string_view fieldName) const { return findField(fields, fieldName); }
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
        type.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        return ComponentTypeBuilder<T>(type.fields);
    }

    const ComponentType* find(std::string_view name) const;

private:
    std::map<std::string, ComponentType, std::less<>> _types;
};

} // namespace pw
