#pragma once
// The placement of a scene object: local position, rotation and scale relative to its parent, and
// the ordered list of children. Every scene object has exactly one transform, which lives inside it;
// the hierarchy itself (who owns whom) is kept by the scene objects. World values are cached and
// rebuilt on the next read after a change, which marks the transform and its subtree stale.

#include "engine/core/Handle.h"
#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

#include <cstddef>
#include <string_view>

namespace pw {

class SceneObject;

class Transform final : public Tracked {
public:
    explicit Transform(SceneObject& owner) : _owner(owner) {}

    SceneObject& object() const { return _owner; }

    // Local placement.
    Vec3 localPosition() const { return _localPosition; }
    Quat localRotation() const { return _localRotation; }
    Vec3 localScale() const { return _localScale; }
    // A write of the value already held keeps the cache: layout passes rewrite unchanged values.
    void setLocalPosition(Vec3 position) {
        if (position == _localPosition) return;
        _localPosition = position;
        markStale();
    }
    void setLocalRotation(Quat rotation);
    void setLocalScale(Vec3 scale) {
        if (scale == _localScale) return;
        _localScale = scale;
        markStale();
    }
    /// Local position and rotation in one write, one stale mark for both; the rotation is kept as
    /// given, so it must be unit length. For solvers that compute a whole chain's local values.
    void setLocalPose(Vec3 position, Quat unitRotation) {
        if (position == _localPosition && unitRotation == _localRotation) return;
        _localPosition = position;
        _localRotation = unitRotation;
        markStale();
    }
    Vec3 localEulerAngles() const;
    void setLocalEulerAngles(Vec3 degrees);

    // World placement.
    Vec3 position() const;
    Quat rotation() const {
        refresh();
        return _worldRotation;
    }
    /// Approximate world scale: the product of the local scales up the chain (exact without skew).
    Vec3 worldScale() const {
        refresh();
        return _worldScale;
    }
    Vec3 eulerAngles() const;
    void setPosition(Vec3 world);
    void setRotation(Quat world);
    void setEulerAngles(Vec3 degrees);
    void setPositionAndRotation(Vec3 world, Quat rotation);

    const Mat4& localToWorld() const {
        refresh();
        return _localToWorld;
    }
    const Mat4& worldToLocal() const;
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const;
    Vec3 inverseTransformDirection(Vec3 world) const;
    Vec3 forward() const;
    Vec3 up() const;
    Vec3 right() const;

    // Hierarchy (the first three are defined in SceneObject.h, where the object is complete).
    inline Transform* parent() const;
    Transform* root() const;
    inline std::size_t childCount() const;
    inline Transform& child(std::size_t index) const;
    bool isChildOf(const Transform& ancestor) const;  // true for itself too
    /// Moves this object under `parent` (null: the scene root). With `keepWorldPlacement` the world
    /// position, rotation and scale stay as they were; otherwise the local values stay.
    void setParent(Transform* parent, bool keepWorldPlacement = true);
    std::size_t siblingIndex() const;
    void setSiblingIndex(std::size_t index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();
    /// The descendant at a "/"-separated path of child names ("" is this transform), or null.
    Transform* find(std::string_view path) const;
    /// The first descendant named `name`, depth first with children in order, or null.
    Transform* findDescendant(std::string_view name) const;

private:
    /// Marks this transform and everything under it for a rebuild. A stale transform's subtree is
    /// stale already, so the walk stops there.
    void markStale();
    void refresh() const {
        if (_stale) rebuild();
    }
    void rebuild() const;

    SceneObject& _owner;
    Vec3 _localPosition{};
    Quat _localRotation{};
    Vec3 _localScale{1.0f, 1.0f, 1.0f};
    mutable Mat4 _localToWorld;
    mutable Mat4 _worldToLocal;
    mutable Quat _worldRotation{};
    mutable Vec3 _worldScale{1.0f, 1.0f, 1.0f};
    mutable bool _stale = true;
    mutable bool _inverseStale = true;
};

} // namespace pw
