#include "engine/assets/DataTypes.h"

namespace pw {

const DataField* DataType::field(std::string_view fieldName) const {
    for (const DataField& f : fields) {
        if (f.name == fieldName) return &f;
    }
    return nullptr;
}

DataTypes& DataTypes::global() {
    static DataTypes types;
    return types;
}

const DataType* DataTypes::find(std::string_view name) const {
    auto it = _types.find(name);
    return it == _types.end() ? nullptr : &it->second;
}

} // namespace pw
