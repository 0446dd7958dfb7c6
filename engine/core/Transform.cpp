/*
 * Setters store local values and mark the subtree stale; a world read then rebuilds matrix,
 * rotation and scale from the parent downwards. World setters first convert their value into the
 * parent's space, so only local values are ever the source. Changes of parent or order move the
 * owning pointer between the world's sibling lists, and a change of parent ends with the
 * activation or deactivation steps when the object's activity changed.
 */
#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>

namespace pw {
namespace {

// A parent scaled to zero on an axis has no inverse there, so that axis gets 0 instead of infinity
// or NaN.
float safeDivide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

} // namespace

void Transform::setLocalRotation(Quat rotation) {
    const Quat normalized = rotation.normalized();
    if (normalized == _localRotation) return;
    _localRotation = normalized;
    markStale();
}

Vec3 Transform::localEulerAngles() const { return _localRotation.eulerDegrees(); }

void Transform::setLocalEulerAngles(Vec3 degrees) {
    _localRotation = Quat::euler(degrees);
    markStale();
}

void Transform::markStale() {
    if (_stale) return;
    _stale = true;
    for (const auto& c : _owner._children) c->_transform.markStale();
}

void Transform::rebuild() const {
    const Mat4 local = Mat4::trs(_localPosition, _localRotation, _localScale);
    if (const Transform* p = parent()) {
        // Refreshing upwards first means no transform is fresh beneath a stale one, which is what
        // lets markStale stop early.
        p->refresh();
        _localToWorld = Mat4::affineProduct(p->_localToWorld, local);
        _worldRotation = (p->_worldRotation * _localRotation).normalized();
        _worldScale = scale(p->_worldScale, _localScale);
    } else {
        _localToWorld = local;
        _worldRotation = _localRotation;
        _worldScale = _localScale;
    }
    _stale = false;
    // The inverse is only marked here and computed when worldToLocal is next asked for, so plain
    // world reads don't pay for it.
    _inverseStale = true;
}

const Mat4& Transform::worldToLocal() const {
    refresh();
    if (_inverseStale) {
        _worldToLocal = _localToWorld.affineInverse();
        _inverseStale = false;
    }
    return _worldToLocal;
}

Vec3 Transform::position() const {
    const Mat4& m = localToWorld();
    return {m.at(3, 0), m.at(3, 1), m.at(3, 2)};
}

Vec3 Transform::eulerAngles() const { return rotation().eulerDegrees(); }

void Transform::setPosition(Vec3 world) {
    const Transform* p = parent();
    setLocalPosition(p ? p->worldToLocal().transformPoint(world) : world);
}

void Transform::setRotation(Quat world) {
    const Transform* p = parent();
    // World is parent times local, so local is the parent's inverse times world: under a parent
    // turned 90 degrees about an axis, a wanted 120 about the same axis is stored as 30.
    const Quat local = p ? (p->rotation().inverse() * world).normalized() : world.normalized();
    if (local == _localRotation) return;
    _localRotation = local;
    markStale();
}

void Transform::setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }

void Transform::setPositionAndRotation(Vec3 world, Quat rotationValue) {
    setPosition(world);
    setRotation(rotationValue);
}

Vec3 Transform::transformPoint(Vec3 local) const { return localToWorld().transformPoint(local); }

Vec3 Transform::inverseTransformPoint(Vec3 world) const { return worldToLocal().transformPoint(world); }

// Uses rotation alone, so position and scale leave a direction's length unchanged.
Vec3 Transform::transformDirection(Vec3 local) const { return rotation() * local; }

Vec3 Transform::inverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }

Vec3 Transform::forward() const { return rotation() * Vec3::forward(); }
Vec3 Transform::up() const { return rotation() * Vec3::up(); }
Vec3 Transform::right() const { return rotation() * Vec3::right(); }

// ---- hierarchy ------------------------------------------------------------------------------

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return const_cast<Transform*>(t);
}

bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent()) {
        if (t == &ancestor) return true;
    }
    return false;
}

void Transform::setParent(Transform* newParent, bool keepWorldPlacement) {
    SceneObject& self = _owner;
    SceneObject* target = newParent ? &newParent->_owner : nullptr;
    if (target == self._parent) return;
    assert((!newParent || !newParent->isChildOf(*this)) && "an object cannot become a child of its own descendant");

    // Re-parenting marks the subtree stale, so read the old placement first.
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    const Vec3 worldScaleBefore = worldScale();
    const bool wasActive = self.active();

    World& world = self.world();
    // siblingsOf picks the list from the current parent, so the object has to be taken out before
    // _parent changes.
    std::unique_ptr<SceneObject> owned = world.siblingsOf(self).take(self);

    Scene* scene = target ? target->_scene : self._scene;
    self._parent = target;
    (target ? target->_children : scene->_roots).pushBack(std::move(owned));
    if (scene != self._scene) world.moveToScene(self, scene);
    self.refreshActiveInHierarchy();
    // Needed even if the local values end up equal: the setters below return early on an unchanged
    // value and would leave world values from the old parent cached.
    markStale();

    if (keepWorldPlacement) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        // The local scale is the old world scale divided by the new parent's: 2 under a parent of
        // 4 becomes 0.5.
        const Vec3 parentScale = target ? target->_transform.worldScale() : Vec3::one();
        _localScale = Vec3(safeDivide(worldScaleBefore.x, parentScale.x), safeDivide(worldScaleBefore.y, parentScale.y),
                           safeDivide(worldScaleBefore.z, parentScale.z));
        markStale();
    }

    // Runs last, so that component steps called from here see the final parent, scene and
    // placement.
    const bool nowActive = self.active();
    if (!wasActive && nowActive) world.activateTree(self);
    if (wasActive && !nowActive) world.deactivateTree(self);
}

std::size_t Transform::siblingIndex() const { return _owner.world().siblingsOf(_owner).indexOf(_owner); }

void Transform::setSiblingIndex(std::size_t index) {
    ChildList& siblings = _owner.world().siblingsOf(_owner);
    // The object is itself in the list, so the size is at least 1. Among 4 siblings an index of 9
    // becomes 3, which is the end of the 3 left after the take.
    index = std::min(index, siblings.size() - 1);
    std::unique_ptr<SceneObject> owned = siblings.take(_owner);
    siblings.insert(index, std::move(owned));
}

void Transform::setAsLastSibling() { setSiblingIndex(_owner.world().siblingsOf(_owner).size() - 1); }

// Each name settles on the first child that matches, without backtracking: for "Arm/Hand" with two
// children called Arm, the result is null if only the second has a Hand. A trailing slash is
// ignored, as the remaining path is then empty.
Transform* Transform::find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (std::size_t i = 0; i < t->childCount() && !next; ++i) {
            if (t->child(i)._owner.name() == name) next = &t->child(i);
        }
        if (!next) return nullptr;
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

// A child's whole subtree is searched before its next sibling, so a match deep under the first
// child wins over a second child of that name.
Transform* Transform::findDescendant(std::string_view name) const {
    for (std::size_t i = 0; i < childCount(); ++i) {
        Transform& c = child(i);
        if (c._owner.name() == name) return &c;
        if (Transform* deeper = c.findDescendant(name)) return deeper;
    }
    return nullptr;
}

} // namespace pw
