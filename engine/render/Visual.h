#pragma once
// The base of everything a drawer puts on screen (meshes, sprites, lines, particles): the material
// it draws with, its order among overlapping visuals and the world box it covers. It is drawn while
// live (enabled on an active object). `material()` gives this visual a private copy of its shared
// material, made on first use, so that changing it leaves the shared asset and other users alone.

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Mat4.h"

#include <memory>

namespace pw {

class Material;

class Visual : public Component {
public:
    /// This visual's own material, copied from the shared one on first call (a default material
    /// when it has none); later calls give the same copy.
    Material& material();
    /// The shared material asset given to this visual, never its own copy; may be null.
    const std::shared_ptr<Material>& sharedMaterial() const { return _sharedMaterial; }
    /// Gives the visual a shared material; drops any own copy made from the previous one.
    void setSharedMaterial(std::shared_ptr<Material> shared);
    /// What the drawer uses: the own copy once made, else the shared material (may be null).
    const Material* drawnMaterial() const;
    bool hasOwnMaterial() const { return _ownMaterial != nullptr; }

    /// The box around what is drawn, in the visual's own (object) space.
    virtual Bounds localBounds() const = 0;
    /// The box around what is drawn, in world space: the local box through the object's transform.
    virtual Bounds worldBounds() const;

    /// Among overlapping visuals, higher orders are drawn later (on top).
    int sortingOrder = 0;

protected:
    /// The world box around a local box placed by `matrix` (all eight corners go through it).
    static Bounds placeBounds(const Bounds& local, const Mat4& matrix);

private:
    std::shared_ptr<Material> _sharedMaterial;
    std::shared_ptr<Material> _ownMaterial;
};

} // namespace pw
