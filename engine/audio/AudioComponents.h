#pragma once
// Registers the audio model's component types (the sound source) with their author-set fields, so
// that templates and scene files can name them. Called once at start-up.

namespace pw {

void registerAudioComponents();

} // namespace pw
