#pragma once
// Draws a mesh with a material, placed by its object's transform: the character's body parts,
// props and the primitive shapes of test scenes.

#include "engine/render/Mesh.h"
#include "engine/render/Visual.h"

#include <memory>

namespace pw {

class MeshVisual : public Visual {
public:
    /// The mesh's box, or an empty box at the origin without a mesh.
    Bounds localBounds() const override;

    /// What is drawn; may be a shared primitive (Mesh::primitive), so never changed through here.
    std::shared_ptr<const Mesh> mesh;
};

} // namespace pw
