/*
 * Provides the shared registry of data record types and finds a type by name, giving null for an
 * unknown one.
 */
#include "engine/assets/DataTypes.h"

namespace pw {

DataTypes& DataTypes::global() {
    static DataTypes types;
    return types;
}

const DataType* DataTypes::find(std::string_view name) const {
    auto it = _types.find(name);
    return it == _types.end() ? nullptr : &it->second;
}

} // namespace pw
