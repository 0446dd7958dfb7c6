#include "engine/core/ComponentTypes.h"

namespace pw {

const ComponentOperation* ComponentType::operation(std::string_view operationName) const {
    for (const ComponentOperation& op : operations) {
        if (op.name == operationName) return &op;
    }
    return nullptr;
}

std::string ComponentType::operationNames() const {
    std::string names;
    for (const ComponentOperation& op : operations) names += (names.empty() ? "" : ", ") + op.name;
    return names;
}

ComponentTypes& ComponentTypes::global() {
    static ComponentTypes types;
    return types;
}

const ComponentType* ComponentTypes::find(std::string_view name) const {
    auto it = _types.find(name);
    return it == _types.end() ? nullptr : &it->second;
}

std::string ComponentTypes::nameOf(const Component& component) const {
    auto it = _names.find(std::type_index(typeid(component)));
    return it == _names.end() ? std::string() : it->second;
}

} // namespace pw
