#pragma once
// A float field that must stay at or above a least value (or strictly above it), for the
// registrations of component types whose sizes and masses cannot be negative.

#include "engine/core/FieldCodec.h"

#include <functional>
#include <string>

namespace pw {

template <class T>
std::function<FieldError(T&, const Json&, FieldContext&)> bounded(float T::*member, float least, bool strictly) {
    return [member, least, strictly](T& component, const Json& j, FieldContext& context) -> FieldError {
        float value = 0.0f;
        if (FieldError error = FieldCodec<float>::read(j, value, context)) return error;
        if (value < least || (strictly && value == least)) {
            return "expected a number " + std::string(strictly ? "above " : "of at least ") + std::to_string(least);
        }
        component.*member = value;
        return std::nullopt;
    };
}

} // namespace pw
