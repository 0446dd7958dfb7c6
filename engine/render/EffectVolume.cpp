/*
 * Mixes the bloom settings of the live volumes that reach a view point into one profile. Volumes
 * apply in rising priority, each pulling the running result towards its own values by its weight.
 */
#include "engine/render/EffectVolume.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace pw {

EffectProfile EffectVolume::blend(const World& world, Vec3 viewPoint) {
    std::vector<EffectVolume*> volumes;
    for (EffectVolume* volume : world.findAll<EffectVolume>()) {
        if (volume->live() && volume->reaches(viewPoint)) volumes.push_back(volume);
    }
    // Stable, so volumes of equal priority keep the order findAll gave them.
    std::stable_sort(volumes.begin(), volumes.end(),
                     [](const EffectVolume* a, const EffectVolume* b) { return a->priority < b->priority; });

    EffectProfile result;
    // Stays off unless some volume contributes.
    result.bloom.enabled = false;
    for (const EffectVolume* volume : volumes) {
        const EffectProfile::Bloom& bloom = volume->profile.bloom;
        // clamp01 limits the weight to 0..1; NaN counts as no weight.
        const float w = std::isnan(volume->weight) ? 0.0f : math::clamp01(volume->weight);
        if (!bloom.enabled || w <= 0.0f) continue;
        result.bloom.enabled = true;
        // Intensity starts at 0: a volume of 1 at full weight, then one of 3 at weight 0.5, gives
        // 2.
        result.bloom.intensity = math::lerp(result.bloom.intensity, bloom.intensity, w);
        result.bloom.threshold = math::lerp(result.bloom.threshold, bloom.threshold, w);
        result.bloom.tint = Color::lerp(result.bloom.tint, bloom.tint, w);
    }
    return result;
}

bool EffectVolume::reaches(Vec3 viewPoint) const {
    if (isGlobal) return true;
    // In local space the box is centred on the origin and axis-aligned, so half sizes suffice; its
    // faces count as inside.
    const Vec3 local = transform().inverseTransformPoint(viewPoint);
    return std::fabs(local.x) <= size.x * 0.5f && std::fabs(local.y) <= size.y * 0.5f &&
           std::fabs(local.z) <= size.z * 0.5f;
}

} // namespace pw
