/*
 * Out of line builder call that adds an enabled component with given field values.
 */
#include "engine/core/Template.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace pw {

TemplateNode& TemplateNode::with(std::string type, Json fields) {
    components.push_back({std::move(type), FieldValues(std::move(fields)), true});
    return *this;
}

} // namespace pw
