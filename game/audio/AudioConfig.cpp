/*
 * Ties the record's two members to the text names under which the global data types know them.
 */
#include "game/audio/AudioConfig.h"

#include "engine/assets/DataTypes.h"
#include "engine/audio/SoundClip.h"

namespace GameAssets::Scripts::GameModel {

void AudioConfig::RegisterFields() {
    pw::DataTypes::global()
        .add<AudioConfig>("AudioConfig")
        .field("clipSound", &AudioConfig::clipSound)
        .field("clipName", &AudioConfig::clipName);
}

} // namespace GameAssets::Scripts::GameModel
