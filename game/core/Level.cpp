/*
 * Registers the level record's fields under the names an author's data asset uses, including the
 * figures that the game itself does not read.
 */
#include "game/core/Level.h"

#include "engine/assets/DataTypes.h"
#include "engine/core/Template.h"

namespace GameAssets::Scripts::GameModel {

void Level::RegisterFields() {
    pw::DataTypes::global()
        .add<Level>("Level")
        .field("levelPrefab", &Level::levelPrefab)
        .field("title", &Level::title)
        .field("icon", &Level::icon)
        .field("gold", &Level::gold)
        .field("time", &Level::time);
}

} // namespace GameAssets::Scripts::GameModel
