/*
 * Hands out the mesh's box, as current as its last recalculateBounds.
 */
#include "engine/render/MeshVisual.h"

namespace pw {

Bounds MeshVisual::localBounds() const { return mesh ? mesh->bounds() : Bounds{}; }

} // namespace pw
