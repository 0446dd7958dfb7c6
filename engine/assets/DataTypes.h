#pragma once
// The registry of data-record types that data files may name: for each its name, a factory and
// its author-set fields with their codecs (those of component fields).
//
//   DataTypes::global().add<Level>("Level").field("levelPrefab", &Level::levelPrefab).field("gold", &Level::gold);

#include "engine/assets/DataAsset.h"
#include "engine/core/FieldCodec.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace pw {

struct DataField {
    std::string name;
    std::function<FieldError(DataAsset&, const Json&, FieldContext&)> read;
};

struct DataType {
    std::string name;
    std::function<std::shared_ptr<DataAsset>()> create;
    std::vector<DataField> fields;

    const DataField* field(std::string_view fieldName) const;
};

template <class T>
class DataTypeBuilder {
public:
    explicit DataTypeBuilder(DataType& type) : _type(type) {}

    template <class V, class C>
        requires std::is_base_of_v<C, T>
    DataTypeBuilder& field(std::string name, V C::*member) {
        _type.fields.push_back({std::move(name), [member](DataAsset& record, const Json& j, FieldContext& context) {
                                    C& owner = static_cast<T&>(record);
                                    return FieldCodec<V>::read(j, owner.*member, context);
                                }});
        return *this;
    }

    /// A field read by a function of the record's own (nested records, derived values).
    DataTypeBuilder& field(std::string name, std::function<FieldError(T&, const Json&, FieldContext&)> read) {
        _type.fields.push_back({std::move(name), [read = std::move(read)](DataAsset& record, const Json& j, FieldContext& context) {
                                    return read(static_cast<T&>(record), j, context);
                                }});
        return *this;
    }

private:
    DataType& _type;
};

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
        return DataTypeBuilder<T>(type);
    }

    const DataType* find(std::string_view name) const;

private:
    std::map<std::string, DataType, std::less<>> _types;
};

} // namespace pw
