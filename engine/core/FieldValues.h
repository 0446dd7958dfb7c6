#pragma once
// A component's author-set field values: one JSON object, held by pointer so that the headers
// describing templates need the JSON type by name only. Files that read or write the values
// include <nlohmann/json.hpp> themselves.

#include "engine/core/JsonFwd.h"

#include <memory>

namespace pw {

class FieldValues {
public:
    /// No values: an empty object.
    FieldValues();
    FieldValues(Json values);
    FieldValues(const FieldValues& other);
    FieldValues(FieldValues&& other) noexcept;
    FieldValues& operator=(const FieldValues& other);
    FieldValues& operator=(FieldValues&& other) noexcept;
    ~FieldValues();

    Json& operator*() { return *_values; }
    const Json& operator*() const { return *_values; }
    Json* operator->() { return _values.get(); }
    const Json* operator->() const { return _values.get(); }

private:
    // Null only in a moved-from value, which may be assigned to or destroyed and nothing else.
    std::unique_ptr<Json> _values;
};

} // namespace pw
