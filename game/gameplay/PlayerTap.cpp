/*
 * Plays the whole tap reaction in one call. It queues the half turns as tweens, starts the
 * animation, switches the limb solvers off, then sweeps a sphere along +z and tells each Npc found
 * on a hit collider. The pose and the animator are both required: when one is missing, a log line
 * is written and the solvers and bystanders are left alone.
 */
#include "game/gameplay/PlayerTap.h"

#include "engine/animation/AnimationController.h"
#include "engine/core/Log.h"
#include "engine/core/RequiredReference.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/motion/Tweens.h"
#include "engine/physics/Collidable.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/gameplay/InverseKinematic.h"
#include "game/gameplay/Npc.h"
#include "game/gameplay/Player.h"

namespace GameAssets::Scripts::GamePlay::Player {

namespace {

constexpr std::uint32_t SWEEP_LAYERS = pw::PhysicsLayers::ALL & ~pw::PhysicsLayers::bit(pw::PhysicsLayers::IGNORE_RAYCAST);
const pw::Vec3 SWEEP_DIRECTION{0.0f, 0.0f, 1.0f};
const pw::Vec3 TURNED{0.0f, 180.0f, 0.0f};

} // namespace

void PlayerTap::Heek(Player& player) {
    pw::Transform* pose = player.playerPose.get();
    if (!pose) {
        pw::logNotSet("Player", player.object(), "playerPose");
        return;
    }
    // Zero length: the turn lands in this frame's tween phase. The target turns with the pose: the
    // won pose turned alone would stand mirrored beside it under "Pose matched", as if judged wrongly.
    if (player.rotate) {
        auto& tweens = player.world().system<pw::Tweens>();
        tweens.rotate(*pose, TURNED, 0.0f);
        // Without a final pose hip, or when its parent is the pose itself, only one turn is
        // queued, so the same transform is not given the turn twice.
        pw::Transform* target = player.finalPoseHip ? player.finalPoseHip->parent() : nullptr;
        if (target && target != pose) tweens.rotate(*target, TURNED, 0.0f);
    }
    if (pw::AnimationController* controller = player.animator.get()) {
        controller->setEnabled(true);
        controller->setInteger("State", 1);
    } else {
        pw::logNotSet("Player", player.object(), "animator");
        return;
    }
    for (const auto& ik : player.inverseKinematics) {
        if (ik) ik->setEnabled(false);
    }
    const auto hits = player.world().system<pw::PhysicsSystem>().sweepSphere(
        pose->position(), player.radius, SWEEP_DIRECTION, pw::PhysicsSystem::UNLIMITED, SWEEP_LAYERS);
    // Colliders without an Npc on their own object are passed over rather than ending the loop, so
    // scenery among the hits does not shield a bystander.
    for (const pw::ShapeHit& hit : hits) {
        if (Npc* npc = hit.collider->object().component<Npc>()) npc->SetBeHeek();
    }
}

} // namespace GameAssets::Scripts::GamePlay::Player
