/*
 * Builds a highscore entry from texts taken by value and moved in, so temporaries are not copied.
 */
#include "game/data/Highscore.h"

#include <utility>

namespace GameAssets::Scripts::GameModel {

Highscore::Highscore(std::string name_, std::string timer_, std::string deaths_, std::string floor_)
    : name(std::move(name_)), timer(std::move(timer_)), deaths(std::move(deaths_)), floor(std::move(floor_)) {}

} // namespace GameAssets::Scripts::GameModel
