#pragma once
// Registers the game's audio types: the audio manager component and its two kinds of data record
// (the clip catalogue entry and the switch icons). Called once at start-up.

namespace GameAssets::Scripts::GameManager {

void RegisterAudioComponents();

} // namespace GameAssets::Scripts::GameManager
