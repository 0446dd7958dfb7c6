/*
 * Raises an ability one level for money drawn from the save record, and copies the upgraded values
 * between abilities.
 */
#include "game/data/Ability.h"

#include "engine/assets/DataTypes.h"
#include "game/data/UserDataManager.h"

namespace GameAssets::Scripts::GameModel {

bool Ability::CanUpgrade(pw::World& world) {
    if (baseLevel >= maxLevel) return false;
    GameManager::UserDataManager* manager = GameManager::UserDataManager::Instance(world);
    // CheckBuy takes the money as it answers, so it runs after the level check; with the default
    // fields a purchase costs 1 and leaves level 2, price 2 and strength 2.
    if (!manager || !manager->CheckBuy(basePrice)) return false;
    baseLevel += 1;
    basePrice += addPrice;
    basePoint += addPoint;
    return true;
}

void Ability::SetUpgrade(const Ability& u) {
    baseLevel = u.baseLevel;
    basePrice = u.basePrice;
    basePoint = u.basePoint;
}

void Ability::RegisterFields() {
    pw::DataTypes::global()
        .add<Ability>("Ability")
        .field("baseLevel", &Ability::baseLevel)
        .field("maxLevel", &Ability::maxLevel)
        .field("basePoint", &Ability::basePoint)
        .field("addPoint", &Ability::addPoint)
        .field("basePrice", &Ability::basePrice)
        .field("addPrice", &Ability::addPrice);
}

} // namespace GameAssets::Scripts::GameModel
