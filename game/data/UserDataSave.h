#pragma once
// The player's progress as one record. Its JSON form has the thirteen members below in field
// order; abilities are written as the asset paths of their references. The record is changed
// only through UserDataManager, which saves it at once.

#include "engine/core/Result.h"
#include "engine/core/JsonFwd.h"
#include "game/data/Ability.h"
#include "game/data/Highscore.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace GameAssets::Scripts::GameModel {

class UserDataSave {
public:
    /// Finds the ability asset stored under a path; null when there is none.
    using AbilityLookup = std::function<std::shared_ptr<Ability>(std::string_view path)>;

    /// Texts of the record (the highscores' members) are cut to this many bytes when read.
    static constexpr std::size_t LONGEST_TEXT = 256;

    /// Hours, minutes and seconds joined by ":", each below 10 with a leading "0" ("01:05:30").
    std::string GetTimePlayed() const;

    /// The JSON form, members in field order.
    pw::Json ToJson() const;
    /// Compact JSON text (no indentation).
    std::string ToJsonText() const;
    /// Parses the JSON form. Missing members keep the constructor's values and unknown ones are
    /// ignored; a member of the wrong kind, or text that is not a JSON object, is an error.
    /// Ability paths that `lookup` does not know read as no reference and are left out.
    static pw::Result<UserDataSave> FromJsonText(std::string_view text, const AbilityLookup& lookup);

    /// Index of the current level; 0 is the first.
    std::int32_t level = 0;
    /// Diamonds.
    float diamond = 0.0f;
    /// Money.
    float money = 0.0f;
    /// Number of deaths.
    float death = 0.0f;
    /// Time played, hours part.
    float hours = 0.0f;
    /// Time played, minutes part; 0..58.
    float minutes = 0.0f;
    /// Time played, seconds part; 1..59 once counting has begun.
    float seconds = 0.0f;
    /// Sound effects on.
    bool sound = false;
    /// Music on.
    bool music = false;
    /// Vibration on.
    bool vibration = false;
    /// Advertising removed.
    bool removedAds = false;
    /// In the order added.
    std::vector<Highscore> highscores;
    /// References to ability assets, in the order added.
    std::vector<std::shared_ptr<Ability>> abilities;
};

} // namespace GameAssets::Scripts::GameModel
