/*
 * Each frame, decides for every limb of the player whether the dot on its target end should be
 * lit. It goes from the limb to its marker pair, from there to the dot among the marker's
 * children, and asks the rings about progress. Nothing happens unless the player and the rings sit
 * on this same object.
 */
#include "game/gameplay/TargetGuides.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collidable.h"
#include "game/gameplay/InverseKinematic.h"
#include "game/gameplay/LimbDoneMarks.h"
#include "game/gameplay/Player.h"

namespace GameAssets::Scripts::GamePlay {

namespace {

// Matches by prefix among direct children only, and the first match in child order wins: "Guide"
// also finds "Guide 2".
pw::SceneObject* childNamed(const pw::Transform& parent, const std::string& name) {
    for (std::size_t i = 0; i < parent.childCount(); ++i) {
        pw::SceneObject& child = parent.child(i).object();
        if (child.name().starts_with(name)) return &child;
    }
    return nullptr;
}

} // namespace

void TargetGuides::RegisterFields() {
    pw::ComponentTypes::global().add<TargetGuides>("TargetGuides").field("guideName", &TargetGuides::guideName);
}

void TargetGuides::everyFrame() {
    const Player::Player* player = _player.on(object());
    const LimbDoneMarks* rings = _rings.on(object());
    if (!player || !rings) return;
    // Read once before the loop, so every limb is judged against the same share in this frame.
    const float share = rings->Share(*player);
    for (const auto& ref : player->inverseKinematics) {
        const InverseKinematic* ik = ref.get();
        const pw::Collidable* target = ik ? markerPairOf(*player, *ik).target : nullptr;
        pw::SceneObject* guide = target ? childNamed(target->transform(), guideName) : nullptr;
        if (!guide) continue;
        const bool show = rings->Known() && !player->WinStarted() && rings->Moves(*ik) && !rings->InPlace(*player, *ik, share);
        if (guide->ownActive() != show) guide->setOwnActive(show);
    }
}

} // namespace GameAssets::Scripts::GamePlay
