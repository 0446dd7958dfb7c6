/*
 * Turns JSON text into a tree under a nesting limit and checks the range of its numbers. The tree
 * builder gives either the document or a plain message, and its limit also bounds the recursion of
 * the number check over that tree. The bracket scan works on raw text and builds nothing.
 */
#include "engine/assets/AssetJson.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace pw {

Result<Json> AssetJson::parse(std::string_view text) {
    bool tooDeep = false;
    // Values deeper than the limit are dropped as they are read, so they are never built at all.
    Json::parser_callback_t limit = [&tooDeep](int depth, Json::parse_event_t event, Json&) {
        if (depth > MOST_NESTING && (event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start)) {
            tooDeep = true;
            return false;
        }
        // Once the limit is passed, everything after it is dropped too, though the parser still
        // reads on through the text.
        return !tooDeep;
    };
    try {
        Json document = Json::parse(text.begin(), text.end(), limit);
        if (tooDeep) return Error{"nested deeper than " + std::to_string(MOST_NESTING) + " levels"};
        return document;
    } catch (const Json::exception& e) {
        // A syntax error after the too deep part ends up here; the nesting is still what gets
        // reported.
        if (tooDeep) return Error{"nested deeper than " + std::to_string(MOST_NESTING) + " levels"};
        std::string_view what = e.what();
        // Cuts the library's tag: "[json.exception.parse_error.101] parse error at ..." becomes
        // "parse error at ...".
        if (const auto end = what.find("] "); end != std::string_view::npos) what.remove_prefix(end + 2);
        return Error{"not valid JSON: " + std::string(what)};
    }
}

bool AssetJson::nestsWithinLimit(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Steps over the escaped character, so that \" does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > MOST_NESTING) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

FieldError AssetJson::checkNumbers(const Json& value) {
    // 1e39 fits a double but not a float, so it is refused. Integers pass: even 64-bit ones lie
    // within a float's range.
    if (value.is_number_float()) {
        const double v = value.get<double>();
        if (!std::isfinite(v) || std::abs(v) > static_cast<double>(std::numeric_limits<float>::max()))
            return "number out of range";
        return std::nullopt;
    }
    if (value.is_structured()) {
        for (const Json& item : value) {
            if (FieldError e = checkNumbers(item)) return e;
        }
    }
    return std::nullopt;
}

} // namespace pw
