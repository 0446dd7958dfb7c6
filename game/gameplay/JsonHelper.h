#pragma once
// Writes an array to JSON and reads it back, carried as the member "items" of an object. T needs
// nlohmann's to_json / from_json (found by argument-dependent lookup).

#include <nlohmann/json.hpp>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace GameAssets::Scripts::GamePlay {

class JsonHelper {
public:
    template <class T>
    struct Wrapper {
        std::vector<T> items;
    };

    /// {"items": [...]}, indented four spaces when `prettyPrint`.
    template <class T>
    static std::string ToJson(std::span<const T> array, bool prettyPrint) {
        nlohmann::ordered_json wrapper = nlohmann::ordered_json::object();
        wrapper["items"] = nlohmann::ordered_json::array();
        for (const T& item : array) wrapper["items"].push_back(item);
        return prettyPrint ? wrapper.dump(4) : wrapper.dump();
    }

    /// The items of a wrapper; none when the text is not one (bad JSON, no "items" list, bad entry).
    template <class T>
    static std::optional<std::vector<T>> FromJson(std::string_view json) {
        const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(json, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("items") || !parsed["items"].is_array())
            return std::nullopt;
        Wrapper<T> wrapper;
        try {
            for (const auto& entry : parsed["items"]) wrapper.items.push_back(entry.template get<T>());
        } catch (const nlohmann::ordered_json::exception&) {
            return std::nullopt;
        }
        return wrapper.items;
    }
};

} // namespace GameAssets::Scripts::GamePlay
