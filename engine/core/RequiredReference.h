#pragma once
// The one line a component writes when a reference its author must set is empty:
// "Area: [object path] field is not set".

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <string>
#include <string_view>

namespace pw {

inline void logNotSet(std::string_view area, const SceneObject& object, std::string_view field) {
    Log::error(std::string(area) + ": [" + object.path() + "] " + std::string(field) + " is not set");
}

} // namespace pw
