#include "game/gameplay/InPlaceCounter.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiLabel.h"
#include "game/gameplay/LimbDoneMarks.h"
#include "game/gameplay/Player.h"

#include <string>

namespace GameAssets::Scripts::GamePlay {

void InPlaceCounter::RegisterFields() {
    pw::ComponentTypes::global().add<InPlaceCounter>("InPlaceCounter").field("label", &InPlaceCounter::label);
}

void InPlaceCounter::everyFrame() {
    pw::UiLabel* text = label.get();
    const auto* player = Player::Player::Instance(world());
    const auto* rings = player ? player->object().component<LimbDoneMarks>() : nullptr;
    if (!text || !rings || !rings->Known()) return;
    const int placed = rings->PlacedCount();
    const int moved = rings->MovedCount();
    if (placed == _placed && moved == _moved) return;
    _placed = placed;
    _moved = moved;
    text->text = std::to_string(placed) + " of " + std::to_string(moved) + " in place";
}

} // namespace GameAssets::Scripts::GamePlay
