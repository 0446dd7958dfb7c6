/*
 * Tells the component registry how to fill an animation controller's two lists from JSON. A
 * field's reader passes the list to readList, which hands each item to the codec of its type, and
 * the codec names the members to read. The codecs stand before the code that uses them because a
 * specialisation must be declared before anything would instantiate it.
 */
#include "engine/animation/MotionComponents.h"

#include "engine/animation/AnimationController.h"
#include "engine/core/ComponentTypes.h"

#include <nlohmann/json.hpp>

namespace pw {

/// {"name": "State", "value": 0}
template <>
struct FieldCodec<AnimationParameter> {
    static FieldError read(const Json& j, AnimationParameter& out, FieldContext& context) {
        return readRecord(j, out, context, recordField("name", &AnimationParameter::name),
                          recordField("value", &AnimationParameter::value));
    }
};

/// {"name": "Talk", "clip": "clips/talk.json", "parameter": "State", "value": 1}
template <>
struct FieldCodec<AnimationState> {
    static FieldError read(const Json& j, AnimationState& out, FieldContext& context) {
        return readRecord(j, out, context, recordField("name", &AnimationState::name),
                          recordField("clip", &AnimationState::clip),
                          recordField("parameter", &AnimationState::parameter),
                          recordField("value", &AnimationState::value));
    }
};

namespace {

// Lists are read here rather than by the generic list codec, whose "[i]: " message trips a false
// -Wrestrict of GCC 12 at -O3.
template <class Item>
FieldError readList(const Json& j, std::vector<Item>& out, FieldContext& context) {
    if (!j.is_array()) return detail::expected("a list", j);
    // Items are read into a list of their own and moved over only once all have passed, so a bad
    // item leaves the controller's list as it was.
    std::vector<Item> items(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (auto e = FieldCodec<Item>::read(j[i], items[i], context)) {
            // The index goes in front of the item's own message: a fault in the third state reads
            // as "[2]: " and then the codec's text.
            std::string message = "[";
            message += std::to_string(i);
            message += "]: ";
            message += *e;
            return message;
        }
    }
    out = std::move(items);
    return std::nullopt;
}

} // namespace

void registerMotionComponents() {
    ComponentTypes::global()
        .add<AnimationController>("AnimationController")
        .field("parameters", [](AnimationController& c, const Json& j, FieldContext& context) {
            return readList(j, c.parameters, context);
        })
        .field("states", [](AnimationController& c, const Json& j, FieldContext& context) {
            return readList(j, c.states, context);
        });
}

} // namespace pw
