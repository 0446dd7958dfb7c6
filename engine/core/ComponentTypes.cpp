/*
 * Gives out the one registry, built on first call, and looks types up by name.
 */
#include "engine/core/ComponentTypes.h"

namespace pw {

ComponentTypes& ComponentTypes::global() {
    static ComponentTypes types;
    return types;
}

const ComponentType* ComponentTypes::find(std::string_view name) const {
    auto it = _types.find(name);
    return it == _types.end() ? nullptr : &it->second;
}

} // namespace pw
