/*
 * Helpers that steer a body, scatter template instances inside a collider and turn the pointer
 * into a drag step. MoveDirection ties the input side together: it reads the mouse or the first
 * touch, stops early when the interface is under the pointer, asks ScreenPositionInClick for the
 * world point and runs the caller's action for that phase. Spawner draws and tests a point before
 * it creates anything, so a failed draw leaves no object behind.
 */
#include "game/helpers/RigidbodyHelper.h"

#include "engine/core/Log.h"
#include "engine/core/RandomSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/Input.h"
#include "engine/physics/Collidable.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/SolidBody.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameManager.h"
#include "game/helpers/MathfHelper.h"
#include "game/helpers/SpawnerHelper.h"

#include <random>
#include <stdexcept>
#include <string>

namespace GameAssets::Scripts::GameHelper {
namespace {

// Uniform in [0, count - 1), the upper end excluded; 0 for a list of one.
std::size_t templateIndex(pw::RandomSource& random, std::size_t count) {
    // The early return also keeps the unsigned count - 2 from wrapping when there is one template.
    if (count < 2) return 0;
    return std::uniform_int_distribution<std::size_t>(0, count - 2)(random.engine());
}

} // namespace

void RigidbodyHelper::ResetInertia(pw::SolidBody& rb) { rb.clearMotion(); }

void RigidbodyHelper::SetAffectGravity(pw::SolidBody& rb, pw::Collidable& c, bool active) {
    rb.kinematic = active;
    c.trigger = active;
}

void RigidbodyHelper::MoveVelocity(pw::SolidBody& rb, pw::Vec3 target, float speed) {
    // The velocity is proportional to the remaining gap, so repeated calls slow the body as it
    // nears the target. A gap of 10 with a step of 0.02 and a speed of 50 gives a velocity of 10.
    rb.setVelocity((target - rb.transform().position()) * (rb.world().clock().fixedDeltaTime * speed));
}

std::vector<pw::SceneObject*> RigidbodyHelper::Spawner(pw::Collidable& c, const std::vector<std::shared_ptr<pw::Template>>& spawners,
                                                       int amount) {
    std::vector<pw::SceneObject*> made;
    if (amount <= 0) return made;
    if (spawners.empty()) {
        pw::Log::error("spawner: [" + c.object().name() + "] no templates to spawn from");
        return made;
    }
    for (int i = 0; i < amount; ++i) {
        bool accepted = false;
        pw::Vec3 candidate;
        // Draws come from the collider's world box, which can reach beyond its shape, so a
        // candidate is kept only if the collider's closest point to it nearly agrees in x and y.
        // MAX_DRAWS keeps a shape that accepts nothing from looping forever.
        for (int draw = 0; draw < MAX_DRAWS && !accepted; ++draw) {
            candidate = MathfHelper::Random(c, 1.0f);
            const pw::Vec3 closest = c.closestPoint(candidate);
            accepted = MathfHelper::NearlyEqual(closest.x, candidate.x, 1.0f) &&
                       MathfHelper::NearlyEqual(closest.y, candidate.y, 1.0f);
        }
        if (!accepted) {
            pw::Log::error("spawner: [" + c.object().name() + "] no point accepted in " + std::to_string(MAX_DRAWS) + " draws");
            // Ends the whole call, not just this instance; the caller gets those made so far, so
            // the list can be shorter than amount.
            return made;
        }
        const std::shared_ptr<pw::Template>& prefab = spawners[templateIndex(c.world().system<pw::RandomSource>(), spawners.size())];
        // An empty slot uses up its turn and is not drawn again.
        if (!prefab) continue;
        pw::SceneObject* go = SpawnerHelper::CreateSpawner(c.world(), pw::Vec3{}, &c.transform(), *prefab, false);
        if (!go) continue;
        go->transform().setPosition(candidate);
        made.push_back(go);
    }
    return made;
}

pw::Vec3 RigidbodyHelper::ScreenPositionInClick(pw::World& world, pw::Vec3 position) {
    const auto* manager = GameManager::GameManager::Instance(world);
    if (!manager || !manager->Camera()) return {};
    const std::optional<pw::ShapeHit> hit = world.system<pw::PhysicsSystem>().castRay(manager->CameraSceneToRay(position));
    if (!hit) return {};
    // The height of the hit is dropped: (3, 1.5, 7) becomes (3, 0, 7). A miss returns zero as
    // well, so callers cannot tell it from a hit at the origin.
    return {hit->point.x, 0.0f, hit->point.z};
}

bool RigidbodyHelper::IsPointerOverUIObject(pw::World& world, pw::Vec3 position) {
    // A world without an interface has nothing over the pointer; asking must not make one.
    pw::UiSystem* ui = world.findSystem<pw::UiSystem>();
    return ui && ui->hitTest({position.x, position.y}) != nullptr;
}

pw::Vec3 RigidbodyHelper::MoveDirection(pw::SolidBody& rb, const Action& onBegin, const Action& onMoving, const Action& onEnded,
                                        bool isOriginMoving) {
    pw::World& world = rb.world();
    const pw::Input& input = world.input();
    const pw::Vec3 body = rb.transform().position();
    pw::Vec3 target{};
    // Callers may leave an action empty; it is then skipped.
    const auto call = [](const Action& action) {
        if (action) action();
    };
    // While a mouse is present, touches are not read at all.
    if (input.mousePresent()) {
        const pw::Vec3 mouse(input.pointerPosition().x, input.pointerPosition().y, 0.0f);
        if (input.pointerWentDown() || input.pointerHeld()) {
            // Checked before the ray and the action, so a press on the interface neither moves the
            // target nor reaches the caller.
            if (IsPointerOverUIObject(world, mouse)) return {};
            if (isOriginMoving) target = ScreenPositionInClick(world, mouse);
            call(input.pointerWentDown() ? onBegin : onMoving);
        } else if (input.pointerWentUp()) {
            if (IsPointerOverUIObject(world, mouse)) return {};
            ResetInertia(rb);
            call(onEnded);
        }
        // The step is an offset from the body, not a position: a body at (1, 0, 2) and a hit at
        // (4, 0, 6) give (3, 0, 4).
        return target - body;
    }
    if (input.touchCount() == 0) return target - body;
    const pw::Touch& touch = input.touch(0);
    const pw::Vec3 at(touch.position.x, touch.position.y, 0.0f);
    switch (touch.phase) {
    case pw::TouchPhase::Began:
        if (IsPointerOverUIObject(world, at)) return {};
        if (isOriginMoving) target = ScreenPositionInClick(world, at);
        call(onBegin);
        break;
    case pw::TouchPhase::Moved:
    case pw::TouchPhase::Stationary:
        if (IsPointerOverUIObject(world, at)) return {};
        if (isOriginMoving) target = ScreenPositionInClick(world, at);
        call(onMoving);
        break;
    case pw::TouchPhase::Ended:
        if (IsPointerOverUIObject(world, at)) return {};
        ResetInertia(rb);
        call(onEnded);
        break;
    case pw::TouchPhase::Canceled:
        // Thrown before any action runs or the body is changed, so callers on touch devices must
        // be ready to catch it.
        throw std::out_of_range("a cancelled touch has no drag step");
    }
    return target - body;
}

} // namespace GameAssets::Scripts::GameHelper
