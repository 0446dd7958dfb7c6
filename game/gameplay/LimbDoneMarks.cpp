/*
 * Measures how far each limb solver's chain end lies from its marker on the target pose, and
 * switches a ring on the limb's handle when that distance fits the allowed share. The measure runs
 * from markerPairOf through missOf to InPlace, while Share turns the round screen's
 * percentComplete into the distance one end may be off. Until _known is set, everyFrame first
 * tries LearnMovedEnds, which fills _moved once. Moves, MovedCount and PlacedCount read that list,
 * so they answer false or 0 before then.
 */
#include "game/gameplay/LimbDoneMarks.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collidable.h"
#include "engine/input/PointerCircle.h"
#include "game/gameplay/DragControl.h"
#include "game/gameplay/InverseKinematic.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/TuningField.h"
#include "game/ui/UIGameStart.h"
#include "game/ui/UIManager.h"

#include <algorithm>
#include <optional>

namespace GameAssets::Scripts::GamePlay {

namespace {

/// The bar's finish line: fill = (100 - percentComplete) / sum reaches 0.8 at this sum.
constexpr float FINISH_FILL = 0.8f;

// Looks only at the icon's direct children and returns the first one with this name, so a ring
// nested deeper is not found. Null when the handle has no icon.
pw::SceneObject* ringOf(const DragControl& handle, const std::string& name) {
    const pw::Transform* icon = handle.icon.get();
    if (!icon) return nullptr;
    for (std::size_t i = 0; i < icon->childCount(); ++i) {
        pw::SceneObject& child = icon->child(i).object();
        if (child.name() == name) return &child;
    }
    return nullptr;
}

/// The distance from the solver's chain end marker to its namesake; none without a pair.
std::optional<float> missOf(const Player::Player& player, const InverseKinematic& solver) {
    // markerPairOf fills both ends or neither, so testing `mine` is enough before `target` is
    // dereferenced.
    const MarkerPair pair = markerPairOf(player, solver);
    if (!pair.mine) return std::nullopt;
    return pw::Vec3::distance(pair.mine->transform().position(), pair.target->transform().position());
}

} // namespace

MarkerPair markerPairOf(const Player::Player& player, const InverseKinematic& solver) {
    const auto& colliders = player.colliders;
    // With 10 colliders half is 5, so index 2 is paired with index 7. With an odd count the last
    // collider is never looked at.
    const std::size_t half = colliders.size() / 2;
    for (std::size_t i = 0; i < half; ++i) {
        // The target is looked up only for the marker on this chain: this runs for every chain, a
        // few times a frame.
        const pw::Collidable* mine = colliders[i].get();
        // A marker belongs to the chain only when it is a direct child of the solver's own
        // transform.
        if (!mine || mine->transform().parent() != &solver.transform()) continue;
        const pw::Collidable* target = colliders[i + half].get();
        if (target && mine->object().name() == target->object().name()) return {mine, target};
    }
    // A marker whose counterpart is gone or has another name does not end the search; the empty
    // pair is returned only after the whole first half has been tried.
    return {};
}

void LimbDoneMarks::RegisterFields() {
    pw::ComponentTypes::global()
        .add<LimbDoneMarks>("LimbDoneMarks")
        .field("ringName", &LimbDoneMarks::ringName)
        .field("ringShare", TuningField(&LimbDoneMarks::ringShare, 0.0f, 1.0f));
}

float LimbDoneMarks::Share() const {
    const Player::Player* player = PlayerHere();
    return player ? Share(*player) : 0.0f;
}

// The kept reference is tried first; when it is empty, the screen is looked up again, so a call
// made before the screen exists does no lasting harm.
const GameUI::UIGameStart::UIGameStart* LimbDoneMarks::RoundScreen() const {
    if (const auto* kept = _round.get()) return kept;
    const auto* screens = GameManager::UIManager::Instance(world());
    _round = screens ? screens->GetUI<GameUI::UIGameStart::UIGameStart>() : nullptr;
    return _round.get();
}

float LimbDoneMarks::Share(const Player::Player& player) const {
    const auto* round = RoundScreen();
    const std::size_t pairs = player.colliders.size() / 2;
    if (!round || pairs == 0) return 0.0f;
    // With percentComplete at 60, finish is 40 / 0.8 = 50. Five pairs then get 10 each, while a
    // ringShare of 0.3 gives every end 15, whatever the number of pairs.
    const float finish = (100.0f - round->percentComplete) / FINISH_FILL;
    return ringShare > 0.0f ? finish * ringShare : finish / static_cast<float>(pairs);
}

bool LimbDoneMarks::InPlace(const InverseKinematic& solver) const {
    const Player::Player* player = PlayerHere();
    return player && InPlace(*player, solver, Share(*player));
}

bool LimbDoneMarks::InPlace(const Player::Player& player, const InverseKinematic& solver, float share) const {
    const DragControl* handle = solver.Handle();
    if (!handle || !handle->TakesPresses()) return false;
    const std::optional<float> miss = missOf(player, solver);
    return miss && *miss <= share;
}

const pw::Collidable* LimbDoneMarks::TargetOf(const InverseKinematic& solver) const {
    const Player::Player* player = PlayerHere();
    return player ? markerPairOf(*player, solver).target : nullptr;
}

bool LimbDoneMarks::Moves(const InverseKinematic& solver) const {
    return std::any_of(_moved.begin(), _moved.end(), [&solver](const auto& ref) { return ref.get() == &solver; });
}

int LimbDoneMarks::PlacedCount() const {
    const Player::Player* player = PlayerHere();
    if (!player) return 0;
    const float share = Share(*player);
    // Counts only among the ends in _moved, so an end that started on its namesake never adds to
    // the number. References whose solver is gone are skipped.
    return static_cast<int>(std::count_if(_moved.begin(), _moved.end(), [&](const auto& ref) {
        const InverseKinematic* ik = ref.get();
        return ik && InPlace(*player, *ik, share);
    }));
}

// The first frame with every handle made is the round's first: nothing has been dragged yet.
void LimbDoneMarks::LearnMovedEnds() {
    const Player::Player* player = PlayerHere();
    if (!player || player->inverseKinematics.empty()) return;
    // All handles are checked before anything is stored. Leaving halfway through a combined loop
    // would put the same solvers into _moved again on the next frame's try.
    for (const auto& ref : player->inverseKinematics) {
        if (!ref || !ref->Handle()) return;
    }
    for (const auto& ref : player->inverseKinematics) {
        const std::optional<float> miss = missOf(*player, *ref);
        if (miss && *miss > UNMOVED) _moved.push_back(ref);
    }
    _known = true;
}

void LimbDoneMarks::everyFrame() {
    const Player::Player* player = PlayerHere();
    if (!player) return;
    if (!_known) LearnMovedEnds();
    const float share = Share(*player);
    for (const auto& ref : player->inverseKinematics) {
        const InverseKinematic* ik = ref.get();
        const DragControl* handle = ik ? ik->Handle() : nullptr;
        pw::SceneObject* ring = handle ? ringOf(*handle, ringName) : nullptr;
        if (!ring) continue;
        // InPlace is false once the handle no longer takes presses, so its ring goes out even if
        // the end still lies on its namesake.
        const bool done = InPlace(*player, *ik, share);
        if (ring->ownActive() != done) ring->setOwnActive(done);
    }
}

} // namespace GameAssets::Scripts::GamePlay
