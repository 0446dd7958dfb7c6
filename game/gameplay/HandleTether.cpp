#include "game/gameplay/HandleTether.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/SceneObject.h"
#include "game/gameplay/DragControl.h"
#include "game/gameplay/InverseKinematic.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/TuningField.h"

namespace GameAssets::Scripts::GamePlay {

void HandleTether::RegisterFields() {
    pw::ComponentTypes::global().add<HandleTether>("HandleTether").field("slack", TuningField(&HandleTether::slack, 0.0f, 10.0f));
}

void HandleTether::everyFrame() {
    const Player::Player* player = object().component<Player::Player>();
    if (!player) return;
    for (const auto& ref : player->inverseKinematics) {
        InverseKinematic* ik = ref.get();
        const DragControl* handle = ik ? ik->Handle() : nullptr;
        if (!handle || !ik->ownEnabled() || handle->Held()) continue;
        if (pw::Vec3::distance(handle->transform().position(), ik->transform().position()) > slack) ik->UpdateDragPosition();
    }
}

} // namespace GameAssets::Scripts::GamePlay
