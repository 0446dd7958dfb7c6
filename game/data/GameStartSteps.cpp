#include "game/data/GameStartSteps.h"

#include "engine/core/StartSteps.h"
#include "game/data/SaveEncryption.h"

namespace GameAssets::Scripts::GameManager {

void AddGameStartSteps(pw::World&, pw::StartSteps& steps) {
    // The save's key is derived once per run, by design slowly: on its own, not inside the build
    // of the save-data manager that first reads the save.
    steps.add("save key", [] { return SaveEncryption::Current(), true; });
}

} // namespace GameAssets::Scripts::GameManager
