/*
 * Hides its own object on the first CheckWin event, and on being enabled if user data is missing
 * or the saved level is not 0.
 */
#include "game/ui/FirstLevelHint.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/SceneObject.h"
#include "game/core/GameEvent.h"
#include "game/data/UserDataManager.h"

namespace GameAssets::Scripts::GameUI {

using ::GameAssets::Scripts::GameEvent::GameEvent;

void FirstLevelHint::RegisterFields() { pw::ComponentTypes::global().add<FirstLevelHint>("FirstLevelHint"); }

void FirstLevelHint::whenCreated() { GameEvent::Of(world()).OnCheckWin.subscribe(GameEvent::CheckWin::bind<&FirstLevelHint::OnDrag>(*this)); }

void FirstLevelHint::whenDestroyed() {
    GameEvent::Of(world()).OnCheckWin.unsubscribe(GameEvent::CheckWin::bind<&FirstLevelHint::OnDrag>(*this));
}

void FirstLevelHint::whenEnabled() {
    const auto* data = GameManager::UserDataManager::Instance(world());
    // _dragged outlives the object being switched off, so enabling it after a drag hides it again
    // even at level 0.
    if (_dragged || !data || data->userDataSave.level != 0) object().setOwnActive(false);
}

void FirstLevelHint::OnDrag() {
    _dragged = true;
    object().setOwnActive(false);
}

} // namespace GameAssets::Scripts::GameUI
