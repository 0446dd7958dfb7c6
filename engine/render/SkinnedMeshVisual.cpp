/*
 * Works out the world-space matrices that skin the mesh, and a world box that follows the root
 * bone when there is one.
 */
#include "engine/render/SkinnedMeshVisual.h"

namespace pw {

std::vector<Mat4> SkinnedMeshVisual::skinMatrices() const {
    std::vector<Mat4> matrices;
    matrices.reserve(bones.size());
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const Transform* bone = bones[i].get();
        // A missing bone or bind pose falls back to the object's own matrix, so entry i still
        // belongs to bone i.
        const bool bound = bone && mesh && i < mesh->bindPoses.size();
        matrices.push_back(bound ? bone->localToWorld() * mesh->bindPoses[i] : transform().localToWorld());
    }
    return matrices;
}

Bounds SkinnedMeshVisual::worldBounds() const {
    const Transform* root = rootBone.get();
    return placeBounds(localBounds(), root ? root->localToWorld() : transform().localToWorld());
}

} // namespace pw
