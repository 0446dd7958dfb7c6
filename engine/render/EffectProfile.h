#pragma once
// The settings of the screen effects a drawer applies after the scene is drawn. Only bloom (the
// glow around bright pixels) exists for now. Held by value in an effect volume.

#include "engine/math/Color.h"

namespace pw {

struct EffectProfile {
    struct Bloom {
        /// Whether this profile says anything about bloom; a volume whose bloom is off adds none.
        bool enabled = true;
        /// Strength of the glow, >= 0; 0 shows no glow.
        float intensity = 0.0f;
        /// Brightness (linear) from which pixels glow, >= 0.
        float threshold = 1.0f;
        /// Colour the glow is multiplied by.
        Color tint = Color::white();
    };

    Bloom bloom;
};

} // namespace pw
