#pragma once
// One highscore entry of the save record: four texts, kept in the order they were added.

#include <string>

namespace GameAssets::Scripts::GameModel {

struct Highscore {
    Highscore() = default;
    Highscore(std::string name_, std::string timer_, std::string deaths_, std::string floor_);

    friend bool operator==(const Highscore&, const Highscore&) = default;

    /// The player's name; any UTF-8 text.
    std::string name;
    /// Free text.
    std::string timer;
    /// Free text.
    std::string deaths;
    /// Free text.
    std::string floor;
};

} // namespace GameAssets::Scripts::GameModel
