#include "game/data/UserDataSave.h"

#include "engine/core/FloatText.h"
#include "engine/core/Template.h"
#include "game/helpers/MathfHelper.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace GameAssets::Scripts::GameModel {

namespace {

// The shortest text that reads back as the same float, as a double: 0.1f is written 0.1, not
// 0.10000000149011612, and 1000 as 1000.0.
// Values beyond the float range (an overflow in play) are written as the nearest finite one, and
// NaN as 0, so that every written record reads back.
double jsonNumber(float value) {
    // Tested before the clamp, which would let NaN through because comparisons with it are false.
    if (std::isnan(value)) return 0.0;
    value = std::clamp(value, std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max());
    return pw::readDouble(pw::shortestText(value)).value_or(static_cast<double>(value));
}

// A text cut to at most `longest` bytes, never inside a UTF-8 sequence.
std::string cut(std::string text, std::size_t longest) {
    if (text.size() <= longest) return text;
    std::size_t end = longest;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text;
}

struct Reader {
    const pw::Json& json;
    std::string error;

    const pw::Json* member(const char* name) {
        if (!error.empty()) return nullptr;
        auto it = json.find(name);
        return it == json.end() ? nullptr : &*it;
    }
    void fail(const char* name, const char* expected) {
        error = std::string("member \"") + name + "\": expected " + expected;
    }
    void read(const char* name, float& out) {
        const pw::Json* j = member(name);
        if (!j) return;
        if (!j->is_number()) return fail(name, "a number");
        // A number past the float range (a tampered 1e39) clamps to the largest float instead of
        // becoming infinity, which could not be written back.
        const double wide = j->get<double>();
        if (std::isnan(wide)) return fail(name, "a finite number");
        out = static_cast<float>(std::clamp(wide, static_cast<double>(std::numeric_limits<float>::lowest()),
                                            static_cast<double>(std::numeric_limits<float>::max())));
    }
    void read(const char* name, bool& out) {
        const pw::Json* j = member(name);
        if (!j) return;
        if (!j->is_boolean()) return fail(name, "true or false");
        out = j->get<bool>();
    }
    void read(const char* name, std::int32_t& out) {
        const pw::Json* j = member(name);
        if (!j) return;
        if (!j->is_number_integer()) return fail(name, "a whole number");
        // Non-negative numbers parse as unsigned; compare in a type that holds both ranges.
        const bool tooBig = j->is_number_unsigned() && j->get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max();
        const std::int64_t v = tooBig ? 0 : j->get<std::int64_t>();
        if (tooBig || v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
            return fail(name, "a 32-bit whole number");
        out = static_cast<std::int32_t>(v);
    }
    void read(const char* name, std::vector<Highscore>& out) {
        const pw::Json* j = member(name);
        if (!j) return;
        if (!j->is_array()) return fail(name, "a list");
        std::vector<Highscore> entries;
        for (const auto& entry : *j) {
            if (!entry.is_object()) return fail(name, "a list of objects");
            Highscore hs;
            for (auto [key, field] : {std::pair{"name", &hs.name}, std::pair{"timer", &hs.timer},
                                      std::pair{"deaths", &hs.deaths}, std::pair{"floor", &hs.floor}}) {
                auto it = entry.find(key);
                if (it == entry.end()) continue;
                if (!it->is_string()) return fail(name, "entries with text members");
                // A name of megabytes would be logged and written back with every save.
                *field = cut(it->get<std::string>(), UserDataSave::LONGEST_TEXT);
            }
            entries.push_back(std::move(hs));
        }
        out = std::move(entries);
    }
    void read(const char* name, std::vector<std::shared_ptr<Ability>>& out, const UserDataSave::AbilityLookup& lookup) {
        const pw::Json* j = member(name);
        if (!j) return;
        if (!j->is_array()) return fail(name, "a list");
        std::vector<std::shared_ptr<Ability>> entries;
        for (const auto& entry : *j) {
            if (entry.is_null()) continue;
            if (!entry.is_string()) return fail(name, "a list of asset paths");
            if (auto ability = lookup ? lookup(entry.get<std::string>()) : nullptr) entries.push_back(std::move(ability));
        }
        out = std::move(entries);
    }
};

} // namespace

// Joins hours, minutes and seconds with colons, each formatted by Minimum10.
std::string UserDataSave::GetTimePlayed() const {
    using GameHelper::MathfHelper;
    return MathfHelper::Minimum10(hours) + ":" + MathfHelper::Minimum10(minutes) + ":" + MathfHelper::Minimum10(seconds);
}

// The member names must match those read in FromJsonText: one renamed only here would be taken as
// missing on reading and silently fall back to its default.
pw::Json UserDataSave::ToJson() const {
    pw::Json scores = pw::Json::array();
    for (const Highscore& hs : highscores)
        scores.push_back({{"name", hs.name}, {"timer", hs.timer}, {"deaths", hs.deaths}, {"floor", hs.floor}});
    pw::Json refs = pw::Json::array();
    for (const auto& ability : abilities) {
        // Only the path is written, so an ability's level, price and strength are not part of the
        // record.
        if (ability && !ability->assetPath.empty()) refs.push_back(ability->assetPath);
        else refs.push_back(nullptr);
    }
    pw::Json j = pw::Json::object();
    j["level"] = level;
    j["diamond"] = jsonNumber(diamond);
    j["money"] = jsonNumber(money);
    j["death"] = jsonNumber(death);
    j["hours"] = jsonNumber(hours);
    j["minutes"] = jsonNumber(minutes);
    j["seconds"] = jsonNumber(seconds);
    j["sound"] = sound;
    j["music"] = music;
    j["vibration"] = vibration;
    j["removedAds"] = removedAds;
    j["highscores"] = std::move(scores);
    j["abilities"] = std::move(refs);
    return j;
}

// Text that is not UTF-8 (a highscore name from elsewhere) is written with U+FFFD in its place:
// a save never throws.
std::string UserDataSave::ToJsonText() const { return ToJson().dump(-1, ' ', false, pw::Json::error_handler_t::replace); }

pw::Result<UserDataSave> UserDataSave::FromJsonText(std::string_view text, const AbilityLookup& lookup) {
    // Parsing with exceptions turned off gives a discarded value for malformed text, which the
    // next check turns into an error result.
    const pw::Json j = pw::Json::parse(text, nullptr, false);
    if (j.is_discarded()) return pw::Error{"not JSON text"};
    if (!j.is_object()) return pw::Error{"not a JSON object"};
    UserDataSave record;
    Reader reader{j, {}};
    // The order of the reads matters only for errors: with several bad members, the first one read
    // is reported.
    reader.read("level", record.level);
    reader.read("diamond", record.diamond);
    reader.read("money", record.money);
    reader.read("death", record.death);
    reader.read("hours", record.hours);
    reader.read("minutes", record.minutes);
    reader.read("seconds", record.seconds);
    reader.read("sound", record.sound);
    reader.read("music", record.music);
    reader.read("vibration", record.vibration);
    reader.read("removedAds", record.removedAds);
    reader.read("highscores", record.highscores);
    reader.read("abilities", record.abilities, lookup);
    // A partly filled record is thrown away here, so the caller gets either a complete record or
    // the error.
    if (!reader.error.empty()) return pw::Error{reader.error};
    return record;
}

} // namespace GameAssets::Scripts::GameModel
