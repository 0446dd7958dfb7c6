#pragma once
// A tuning number read from a scene or template only when it lies in the range that keeps play
// working (no negative iteration count, no delay of 1e30 seconds, no backwards speed); outside it
// the load fails with the field named, like any other bad field.

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldCodec.h"

#include <functional>
#include <sstream>
#include <string>

namespace GameAssets::Scripts::GamePlay {

template <class C, class T>
std::function<pw::FieldError(C&, const pw::Json&, pw::FieldContext&)> TuningField(T C::*member, T lowest, T highest) {
    return [member, lowest, highest](C& component, const pw::Json& json, pw::FieldContext& context) -> pw::FieldError {
        T value{};
        if (pw::FieldError error = pw::FieldCodec<T>::read(json, value, context)) return error;
        if (!(value >= lowest && value <= highest)) {
            std::ostringstream range;
            range << "expected a number from " << lowest << " to " << highest;
            return range.str();
        }
        component.*member = value;
        return std::nullopt;
    };
}

} // namespace GameAssets::Scripts::GamePlay
