#include "game/gameplay/LimbDoneMarks.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collidable.h"
#include "engine/input/PointerCircle.h"
#include "game/gameplay/DragControl.h"
#include "game/gameplay/InverseKinematic.h"
#include "game/gameplay/Player.h"
#include "game/ui/UIGameStart.h"
#include "game/ui/UIManager.h"

namespace GameAssets::Scripts::GamePlay {

namespace {

/// The bar's finish line: fill = (100 - percentComplete) / sum reaches 0.8 at this sum.
constexpr float FINISH_FILL = 0.8f;

pw::SceneObject* ringOf(const DragControl& handle, const std::string& name) {
    const pw::Transform* icon = handle.icon.get();
    if (!icon) return nullptr;
    for (std::size_t i = 0; i < icon->childCount(); ++i) {
        pw::SceneObject& child = icon->child(i).object();
        if (child.name() == name) return &child;
    }
    return nullptr;
}

} // namespace

void LimbDoneMarks::RegisterFields() {
    pw::ComponentTypes::global().add<LimbDoneMarks>("LimbDoneMarks").field("ringName", &LimbDoneMarks::ringName);
}

float LimbDoneMarks::Share() const {
    const Player::Player* player = object().component<Player::Player>();
    const auto* screens = GameManager::UIManager::Instance(world());
    const auto* round = screens ? screens->GetUI<GameUI::UIGameStart::UIGameStart>() : nullptr;
    const std::size_t pairs = player ? player->colliders.size() / 2 : 0;
    if (!round || pairs == 0) return 0.0f;
    return (100.0f - round->percentComplete) / FINISH_FILL / static_cast<float>(pairs);
}

void LimbDoneMarks::everyFrame() {
    const Player::Player* player = object().component<Player::Player>();
    if (!player) return;
    const float share = Share();
    const auto& colliders = player->colliders;
    const std::size_t half = colliders.size() / 2;
    for (const auto& ref : player->inverseKinematics) {
        const InverseKinematic* ik = ref.get();
        const DragControl* handle = ik ? ik->Handle() : nullptr;
        pw::SceneObject* ring = handle ? ringOf(*handle, ringName) : nullptr;
        if (!ring) continue;
        const pw::PointerCircle* circle = handle->object().component<pw::PointerCircle>();
        bool done = false;
        for (std::size_t i = 0; i < half && circle && circle->live(); ++i) {
            const pw::Collidable* mine = colliders[i].get();
            const pw::Collidable* target = colliders[i + half].get();
            if (!mine || !target || mine->transform().parent() != &ik->transform()) continue;
            if (mine->object().name() != target->object().name()) continue;
            done = pw::Vec3::distance(mine->transform().position(), target->transform().position()) <= share;
            break;
        }
        if (ring->ownActive() != done) ring->setOwnActive(done);
    }
}

} // namespace GameAssets::Scripts::GamePlay
