#pragma once
// The registry of data-record types that data files may name: for each its name, a factory and
// its author-set fields with their codecs (those of component fields).
//
//   DataTypes::global().add<Level>("Level").field("levelPrefab", &Level::levelPrefab).field("gold", &Level::gold);

#include "engine/assets/DataAsset.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/FieldTable.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace pw {

using DataField = FieldEntry<DataAsset>;

struct DataType {
    std::string name;
    std::function<std::shared_ptr<DataAsset>()> create;
    std::vector<DataField> fields;

    const DataField* field(std::string_view fieldName) const { return findField(fields, fieldName); }
};

template <class T>
using DataTypeBuilder = FieldTableBuilder<DataAsset, T>;

class DataTypes {
public:
    static DataTypes& global();

    /// Registers T under `name`; registering a name again replaces the earlier entry.
    template <class T>
        requires std::is_base_of_v<DataAsset, T>
    DataTypeBuilder<T> add(std::string name) {
        DataType& type = _types[name];
        type.name = name;
        type.fields.clear();
        type.create = [] { return std::shared_ptr<DataAsset>(std::make_shared<T>()); };
        return DataTypeBuilder<T>(type.fields);
    }

    const DataType* find(std::string_view name) const;

private:
    std::map<std::string, DataType, std::less<>> _types;
};

} // namespace pw
