#pragma once
// The system's words for an errno value, for the one-line messages about files and folders.

#include <string>
#include <system_error>

namespace pw {

inline std::string errnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

} // namespace pw
