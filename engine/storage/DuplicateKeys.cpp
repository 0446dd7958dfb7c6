/*
 * Runs a JSON text through nlohmann's event parser without building a document, keeping a stack of
 * key sets, one per open object, and stops at the first key already in the innermost set.
 */
#include "engine/storage/DuplicateKeys.h"

#include <nlohmann/json.hpp>

#include <set>
#include <vector>

namespace pw {
namespace {

// One set of keys per object open at the moment; arrays hold none.
class KeyWatch final : public nlohmann::json_sax<nlohmann::json> {
public:
    std::optional<std::string> first;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override {
        _open.emplace_back();
        return true;
    }
    bool end_object() override {
        _open.pop_back();
        return true;
    }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    // In {"a":{"a":1},"a":2} the inner "a" enters a set of its own, so only the last one counts as
    // a repeat.
    bool key(string_t& name) override {
        if (!_open.back().insert(name).second) first = name;
        return !first;  // the first is all that is asked
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    std::vector<std::set<std::string>> _open;
};

} // namespace

std::optional<std::string> DuplicateKeys::first(std::string_view jsonText) {
    KeyWatch watch;
    // The result is ignored because it is false both for a duplicate and for malformed text;
    // `first` tells them apart.
    nlohmann::json::sax_parse(jsonText, &watch);
    return watch.first;
}

} // namespace pw
