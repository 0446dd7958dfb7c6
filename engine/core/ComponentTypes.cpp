#include "engine/core/ComponentTypes.h"

namespace pw {

const ComponentField* ComponentType::field(std::string_view fieldName) const {
    for (const ComponentField& f : fields) {
        if (f.name == fieldName) return &f;
    }
    return nullptr;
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
