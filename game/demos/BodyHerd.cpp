/*
 * Spawns a herd of bodies in an area and steers it by dragging. whenStarted fills _bodies once,
 * and everyFrame asks RigidbodyHelper for a drag direction measured on the first living body, then
 * drives the herd towards one shared point or stops it. _steering carries the drag from frame to
 * frame, so that its start and end are logged once.
 */
#include "game/demos/BodyHerd.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FloatText.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/physics/Collidable.h"
#include "engine/physics/SolidBody.h"
#include "game/helpers/RigidbodyHelper.h"

#include <stdexcept>
#include <string>

namespace GameAssets::Scripts::Demos {

using GameHelper::RigidbodyHelper;

void BodyHerd::RegisterFields() {
    pw::ComponentTypes::global()
        .add<BodyHerd>("BodyHerd")
        .field("spawnArea", &BodyHerd::spawnArea)
        .field("bodies", &BodyHerd::bodies)
        .field("amount", &BodyHerd::amount)
        .field("pull", &BodyHerd::pull);
}

// References that no longer resolve are skipped, so the list can be shorter than _bodies, and the
// leader passes to the next body when the first is gone.
std::vector<pw::SolidBody*> BodyHerd::Bodies() const {
    std::vector<pw::SolidBody*> out;
    for (const pw::Ref<pw::SolidBody>& rb : _bodies) {
        if (pw::SolidBody* body = rb.get()) out.push_back(body);
    }
    return out;
}

void BodyHerd::whenStarted() {
    pw::Collidable* area = spawnArea.get();
    if (!area) {
        pw::Log::error("bodies: [" + object().name() + "] has no spawnArea");
        return;
    }
    for (pw::SceneObject* go : RigidbodyHelper::Spawner(*area, bodies, amount)) {
        // A spawned object without a SolidBody stays in the scene but is not steered or counted.
        if (pw::SolidBody* rb = go->component<pw::SolidBody>()) _bodies.emplace_back(rb);
    }
    pw::Log::info("bodies: [" + object().name() + "] spawned " + std::to_string(_bodies.size()) + " bodies");
    LogWhereTheHerdStands();
}

// The herd's centre, so that a run's log shows where the draws put it (and a seed repeats it).
void BodyHerd::LogWhereTheHerdStands() const {
    const std::vector<pw::SolidBody*> herd = Bodies();
    // Also keeps the division by the herd's size below from dividing by zero.
    if (herd.empty()) return;
    pw::Vec3 centre;
    for (const pw::SolidBody* body : herd) centre += body->transform().position();
    centre = centre / static_cast<float>(herd.size());
    pw::Log::info("bodies: [" + object().name() + "] the herd stands around (" + pw::shortestText(centre.x) + ", " +
                  pw::shortestText(centre.y) + ", " + pw::shortestText(centre.z) + ")");
}

void BodyHerd::everyFrame() {
    const std::vector<pw::SolidBody*> herd = Bodies();
    if (herd.empty()) return;
    pw::SolidBody& leader = *herd.front();
    bool steer = false;
    bool ended = false;
    pw::Vec3 direction;
    try {
        direction = RigidbodyHelper::MoveDirection(
            leader, [&steer] { steer = true; }, [&steer] { steer = true; }, [&ended] { ended = true; }, true);
    } catch (const std::out_of_range&) {
        ended = true; // a cancelled touch ends the drag like a release
    }
    if (steer) {
        if (!_steering) pw::Log::info("bodies: [" + object().name() + "] drag began");
        // With the leader at x 2, z 3 and a direction of (1, 0, 0), each body is sent to x 3, z 3
        // at its own height.
        const pw::Vec3 target = leader.transform().position() + direction;
        for (pw::SolidBody* body : herd) {
            RigidbodyHelper::MoveVelocity(*body, {target.x, body->transform().position().y, target.z}, pull);
        }
    }
    if (ended) {
        // Runs after the steering, so a frame that sets both flags ends with the bodies stopped.
        for (pw::SolidBody* body : herd) RigidbodyHelper::ResetInertia(*body);
        if (_steering) {
            pw::Log::info("bodies: [" + object().name() + "] drag ended, bodies stopped");
            LogWhereTheHerdStands();
        }
    }
    // A frame in which no callback fires keeps the old value, so a pause within a drag does not
    // log a second beginning.
    _steering = steer || (_steering && !ended);
}

} // namespace GameAssets::Scripts::Demos
