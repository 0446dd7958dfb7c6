#pragma once
// A region of screen-effect settings: a global volume applies wherever the camera is, a local one
// inside its box. Several volumes blend in order of priority, each by its weight, into the one
// profile the drawer uses for a camera position (EffectVolume::blend). The win sequence raises the
// bloom of the scene's volume through `profile.bloom.intensity`.

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"
#include "engine/render/EffectProfile.h"

namespace pw {

class World;

class EffectVolume : public Component {
public:
    /// The settings for a camera at `viewPoint`: live volumes that reach it, lowest priority first,
    /// each pulling the blend towards its own values by its weight. No bloom (off, 0) when none does.
    static EffectProfile blend(const World& world, Vec3 viewPoint);

    /// How much of this volume's settings apply where it reaches, 0..1.
    float weight = 1.0f;
    /// Applies everywhere; off: only inside the box of `size` around the object.
    bool isGlobal = true;
    /// Higher priorities blend later and so win over lower ones.
    float priority = 0.0f;
    /// World units (scaled with the object) of the box a local volume covers, >= 0.
    Vec3 size = Vec3::one();
    EffectProfile profile;

private:
    bool reaches(Vec3 viewPoint) const;
};

} // namespace pw
