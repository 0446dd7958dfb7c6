#pragma once
// One entry of the audio manager's clip catalogue: a clip and the name the game asks for it by.
// An author's data record; the game reads it and never makes one.

#include "engine/assets/DataAsset.h"

#include <memory>
#include <string>

namespace pw {
class SoundClip;
}

namespace GameAssets::Scripts::GameModel {

class AudioConfig final : public pw::DataAsset {
public:
    static void RegisterFields();

    std::shared_ptr<pw::SoundClip> clipSound;
    /// Compared exactly, case and all.
    std::string clipName;
};

} // namespace GameAssets::Scripts::GameModel
