#pragma once
// Stateless helpers for rigid bodies: stop one dead, switch it between simulated and kinematic,
// steer it by velocity, spawn objects at random points inside a collider, and turn the pointer
// (mouse where there is one, else the first touch) into a drag with begin, move and end calls
// and a direction towards the pointed ground point.

#include "engine/math/Vec3.h"

#include <functional>
#include <memory>
#include <vector>

namespace pw {
class Collidable;
class SceneObject;
class SolidBody;
class Template;
class World;
} // namespace pw

namespace GameAssets::Scripts::GameHelper {

class RigidbodyHelper {
public:
    using Action = std::function<void()>;

    /// Draws per object before Spawner gives up on a collider that accepts no candidate.
    static constexpr int MAX_DRAWS = 1000;

    /// No velocity, no spin, and the centre of mass and inertia tensor derived from its colliders.
    static void ResetInertia(pw::SolidBody& rb);
    /// active: kinematic body and trigger collider; inactive: simulated and solid.
    static void SetAffectGravity(pw::SolidBody& rb, pw::Collidable& c, bool active);
    /// velocity = (target - position) x (physics step x speed), unclamped.
    static void MoveVelocity(pw::SolidBody& rb, pw::Vec3 target, float speed);
    /// `amount` objects from the templates (the last of two or more is never picked) at accepted
    /// random points of the collider's box, each a child of the collider's object. An empty list,
    /// or a collider that accepts no candidate in MAX_DRAWS draws, ends it with a log line.
    static std::vector<pw::SceneObject*> Spawner(pw::Collidable& c, const std::vector<std::shared_ptr<pw::Template>>& spawners,
                                                 int amount);
    /// Reads this frame's pointer: calls onBegin, onMoving or onEnded on its edges (a release also
    /// stops the body) and returns the vector from the body to the pointed ground point (to the world
    /// origin unless isOriginMoving). Zero, with no call, while the pointer is over the interface.
    /// A cancelled touch throws std::out_of_range.
    static pw::Vec3 MoveDirection(pw::SolidBody& rb, const Action& onBegin, const Action& onMoving, const Action& onEnded,
                                  bool isOriginMoving);

private:
    /// The ground point under a screen point, flattened to height 0; zero without a hit.
    static pw::Vec3 ScreenPositionInClick(pw::World& world, pw::Vec3 position);
    static bool IsPointerOverUIObject(pw::World& world, pw::Vec3 position);
};

} // namespace GameAssets::Scripts::GameHelper
