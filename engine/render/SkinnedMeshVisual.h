#pragma once
// A mesh bent by a skeleton: every vertex follows the bones its weights name. The drawer asks for
// one skinning matrix per bone (the bone's world placement times its bind pose); the bounds follow
// the root bone, since the skeleton, not the visual's own object, carries the body around.

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshVisual.h"

#include <vector>

namespace pw {

class SkinnedMeshVisual : public MeshVisual {
public:
    /// Per bone, mesh space to world space as the skeleton stands now. A bone that is gone (or has
    /// no bind pose) falls back to the visual's own placement.
    std::vector<Mat4> skinMatrices() const;
    /// The mesh's box placed by the root bone (by the own transform without one).
    Bounds worldBounds() const override;

    /// The bones in the order the mesh's bone weights and bind poses count them.
    std::vector<Ref<Transform>> bones;
    /// The bone the whole skeleton hangs from; may be empty.
    Ref<Transform> rootBone;
};

} // namespace pw
