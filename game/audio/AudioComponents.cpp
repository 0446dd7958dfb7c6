/*
 * Enters the manager in the component table and the two record types in the data table, one call
 * each.
 */
#include "game/audio/AudioComponents.h"

#include "game/audio/AudioAsset.h"
#include "game/audio/AudioConfig.h"
#include "game/audio/AudioManager.h"

namespace GameAssets::Scripts::GameManager {

void RegisterAudioComponents() {
    AudioManager::RegisterFields();
    GameModel::AudioConfig::RegisterFields();
    GameModel::AudioAsset::RegisterFields();
}

} // namespace GameAssets::Scripts::GameManager
