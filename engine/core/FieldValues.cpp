/*
 * Gives each object its own heap-held JSON value: copying duplicates the whole JSON, so later
 * changes stay separate, while moving only passes the pointer.
 */
#include "engine/core/FieldValues.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace pw {

FieldValues::FieldValues() : _values(std::make_unique<Json>(Json::object())) {}

FieldValues::FieldValues(Json values) : _values(std::make_unique<Json>(std::move(values))) {}

FieldValues::FieldValues(const FieldValues& other) : _values(std::make_unique<Json>(*other._values)) {}

FieldValues::FieldValues(FieldValues&& other) noexcept : _values(std::move(other._values)) {}

FieldValues& FieldValues::operator=(const FieldValues& other) {
    if (this != &other) *_values = *other._values;
    return *this;
}

FieldValues& FieldValues::operator=(FieldValues&& other) noexcept {
    std::swap(_values, other._values);
    return *this;
}

// Defined here because destroying the pointer needs the complete JSON type, which the header only
// names.
FieldValues::~FieldValues() = default;

} // namespace pw
