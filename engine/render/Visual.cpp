/*
 * Chooses between a shared material and a private copy, and turns local boxes into world boxes.
 * Once material() has made the copy, drawnMaterial() returns it until setSharedMaterial() drops
 * it.
 */
#include "engine/render/Visual.h"

#include "engine/core/Transform.h"
#include "engine/render/Material.h"

namespace pw {

Material& Visual::material() {
    if (!_ownMaterial) {
        _ownMaterial = _sharedMaterial ? std::make_shared<Material>(*_sharedMaterial) : std::make_shared<Material>();
        // The copy comes from no file: it must not pass for the asset it was made from.
        _ownMaterial->assetPath.clear();
    }
    return *_ownMaterial;
}

void Visual::setSharedMaterial(std::shared_ptr<Material> shared) {
    _sharedMaterial = std::move(shared);
    // Without this, the old copy would go on hiding the new shared material in drawnMaterial().
    _ownMaterial.reset();
}

const Material* Visual::drawnMaterial() const {
    return _ownMaterial ? _ownMaterial.get() : _sharedMaterial.get();
}

Bounds Visual::worldBounds() const { return placeBounds(localBounds(), transform().localToWorld()); }

Bounds Visual::placeBounds(const Bounds& local, const Mat4& matrix) {
    const Vec3 lo = local.min(), hi = local.max();
    Bounds world{matrix.transformPoint(lo), {}};
    // Bits 0, 1 and 2 pick hi over lo for x, y and z, so corner 5 is (hi.x, lo.y, hi.z); corner 0
    // already started the box.
    for (int corner = 1; corner < 8; ++corner) {
        const Vec3 p{(corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z};
        world.encapsulate(matrix.transformPoint(p));
    }
    return world;
}

} // namespace pw
