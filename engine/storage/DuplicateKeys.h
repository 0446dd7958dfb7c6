#pragma once
// The first key that one object of a JSON text holds twice. The JSON reader keeps only the last of
// the two, so a stored text with a duplicate has lost the earlier one's value on reading: the store
// and the save record both keep such a text aside, by the same rule.

#include <optional>
#include <string>
#include <string_view>

namespace pw {

class DuplicateKeys {
public:
    /// Nothing for text without duplicates, and for text that is not JSON (the reader says why).
    static std::optional<std::string> first(std::string_view jsonText);
};

} // namespace pw
