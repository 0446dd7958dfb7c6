#pragma once
// The parts of the field codecs that headers name without reading any JSON: the error a field
// read gives, where a record failed, and the names of an enumeration's values. Headers include
// this; the files that read fields include engine/core/FieldCodec.h, and with it the JSON reader.

#include <optional>
#include <string>

namespace pw {

using FieldError = std::optional<std::string>;

/// Where a record failed: the member (empty when the record as a whole is wrong) and what is wrong.
struct RecordError {
    std::string field;
    std::string message;
};

/// Names of an enumeration's values, for fields that name them. Specialise with
/// `static constexpr std::pair<std::string_view, E> values[] = {...};`.
template <class E>
struct EnumNames;

} // namespace pw
