#pragma once
// The one form of a bad-file error, shared with the object builder: the file, then the object
// path and the field where they are known, then what is wrong.
//   assets: [scenes/main.json, object "Rig/Arm", field "position"] expected a list of 3 numbers, got a text

#include "engine/core/FieldNames.h"
#include "engine/core/Result.h"

#include <string>
#include <string_view>

namespace pw {

inline Error assetError(std::string_view source, std::string_view objectPath, std::string_view field,
                        std::string_view message) {
    std::string text = "assets: [" + std::string(source);
    if (!objectPath.empty()) text += ", object \"" + std::string(objectPath) + "\"";
    if (!field.empty()) text += ", field \"" + std::string(field) + "\"";
    return Error{text + "] " + std::string(message)};
}

inline Error assetError(std::string_view source, std::string_view message) { return assetError(source, "", "", message); }

/// A file that is one record, failed at `failure`.
inline Error assetError(std::string_view source, const RecordError& failure) {
    return assetError(source, "", failure.field, failure.message);
}

} // namespace pw
