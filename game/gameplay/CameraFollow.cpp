/*
 * Registers the confetti fields and lets scenes call EnableConfetti by name, which activates the
 * effect's object through UIHelper.
 */
#include "game/gameplay/CameraFollow.h"

#include "engine/core/ComponentTypes.h"
#include "engine/render/ParticleEffect.h"
#include "game/ui/UIHelper.h"

namespace GameAssets::Scripts::GameManager {

void CameraFollow::RegisterFields() {
    // isDontDestroy is inherited from the singleton base but has to be listed here to be readable
    // from scene data.
    pw::ComponentTypes::global()
        .add<CameraFollow>("CameraFollow")
        .field("isDontDestroy", &CameraFollow::isDontDestroy)
        .field("confettiFx", &CameraFollow::confettiFx);
    pw::ComponentTypes::global().operation<CameraFollow>("EnableConfetti", &CameraFollow::EnableConfetti);
}

void CameraFollow::EnableConfetti() {
    if (pw::ParticleEffect* fx = confettiFx.get()) GameHelper::UIHelper::SetActive(*fx, true);
}

} // namespace GameAssets::Scripts::GameManager
