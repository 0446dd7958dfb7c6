#pragma once
// The JSON value type by name only, for headers that pass one along; the files that look inside
// include <nlohmann/json.hpp> themselves.

#include <nlohmann/json_fwd.hpp>

namespace pw {

using Json = nlohmann::ordered_json;

} // namespace pw
