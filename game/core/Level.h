#pragma once
// One level as the author describes it: a data asset naming the level's template (placed at its
// own world position when the level starts), the pose's name shown to the player, and figures that
// the game does not read.

#include "engine/assets/DataAsset.h"
#include "engine/core/LazyAsset.h"
#include "engine/render/Sprite.h"

#include <cstdint>
#include <memory>
#include <string>

namespace pw {
class Template;
}

namespace GameAssets::Scripts::GameModel {

class Level final : public pw::DataAsset {
public:
    static void RegisterFields();

    /// The level's content; its root's position is where the level is placed. Read when the level
    /// is first played, so that the start reads only the records.
    pw::LazyAsset<pw::Template> levelPrefab;
    /// The pose's name, shown on the title and the completion screen.
    std::string title;
    /// The level's icon; nothing reads it.
    std::shared_ptr<pw::Sprite> icon;
    /// A reward figure; nothing reads it.
    std::int32_t gold = 0;
    /// Seconds; nothing reads it.
    std::int32_t time = 60;
};

} // namespace GameAssets::Scripts::GameModel
