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
    const auto* rings = player ? _rings.on(player->object()) : nullptr;
    if (!text || !rings || !rings->Known()) return;
    const int moved = rings->MovedCount();
    // The win retires the handles (no ring is lit then) and snaps the pose onto the target: every end
    // is in place, and the counter must not fall to 0 beside 100 %.
    const int placed = player->WinStarted() ? moved : rings->PlacedCount();
    if (placed == _placed && moved == _moved) return;
    _placed = placed;
    _moved = moved;
    text->text = std::to_string(placed) + " of " + std::to_string(moved) + " in place";
}

} // namespace GameAssets::Scripts::GamePlay
