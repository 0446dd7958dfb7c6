#pragma once
// An ability the player can raise level by level: a data asset made by the author and shared by
// reference. CanUpgrade buys the next level with the save record's money; the new values live in
// the asset only, not in the save.

#include "engine/assets/DataAsset.h"

#include <cstdint>

namespace pw {
class World;
}

namespace GameAssets::Scripts::GameModel {

class Ability final : public pw::DataAsset {
public:
    /// Buys and applies the next upgrade when the level allows it and the money suffices.
    bool CanUpgrade(pw::World& world);
    /// Takes over `u`'s level, price and strength (not its limits or steps).
    void SetUpgrade(const Ability& u);

    static void RegisterFields();

    /// Current level; 1..maxLevel.
    std::int32_t baseLevel = 1;
    /// Highest level.
    std::int32_t maxLevel = 5;
    /// Current strength.
    std::int32_t basePoint = 1;
    /// Strength added per upgrade.
    std::int32_t addPoint = 1;
    /// Money; price of the next upgrade.
    float basePrice = 1.0f;
    /// Money; price increase per upgrade.
    float addPrice = 1.0f;
};

} // namespace GameAssets::Scripts::GameModel
