/*
 * Keeps the round state that opens or closes the frame gate, and drives the characters through it.
 * Creation fills the character list; each gated frame then walks it to update states, and
 * StopBaseCharacter walks it once to halt everyone. Entries are weak in effect: a reference may
 * read as null, so both walks test it first.
 */
#include "game/core/GameManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/Log.h"
#include "engine/physics/SolidBody.h"
#include "game/core/BaseCharacter.h"

#include <algorithm>
#include <string>

namespace GameAssets::Scripts::GameBase {

bool FrameGateOpen(pw::World& world) {
    const auto* manager = GameManager::GameManager::Instance(world);
    return manager && manager->IsGameState(General::GameState::Playing);
}

} // namespace GameAssets::Scripts::GameBase

namespace GameAssets::Scripts::GameManager {

using GameBase::BaseCharacter;
using General::GameState;

void GameManager::RegisterFields() {
    pw::ComponentTypes::global()
        .add<GameManager>("GameManager")
        .field("isDontDestroy", &GameManager::isDontDestroy)
        .field("camera", &GameManager::camera)
        .field("waitShowComplete", &GameManager::waitShowComplete)
        .field("currentState", &GameManager::currentState);
}

void GameManager::whenCreated() {
    // The base comes first so a duplicate marks its object for removal, but it returns here either
    // way: the pacing and the search below run for a duplicate too.
    BaseSingleton::whenCreated();
    world().clock().vSyncCount = 0;
    world().clock().targetFrameRate = 120;
    const std::vector<BaseCharacter*> found = world().findAll<BaseCharacter>();
    AddBaseCharacter(found);
}

void GameManager::AddBaseCharacter(std::span<BaseCharacter* const> character) {
    for (BaseCharacter* c : character) {
        // Compares against the growing list, so a character given twice in one call is also added
        // once; null is skipped.
        const bool known = std::any_of(characters.begin(), characters.end(), [c](const auto& r) { return r.get() == c; });
        if (c && !known) characters.emplace_back(c);
    }
}

void GameManager::SetGameState(GameState gameState) {
    // Setting the current state again writes no log line.
    if (gameState == currentState) return;
    currentState = gameState;
    pw::Log::info("GAME STATE ===> " + std::string(General::NameOf(gameState)));
}

// Uses the camera unchecked, so the scene must have set it.
pw::Vec3 GameManager::CameraSceneToGame(pw::Vec3 position) const { return camera->screenToWorld(position); }

pw::Ray GameManager::CameraSceneToRay(pw::Vec3 position) const { return camera->screenPointToRay(position); }

void GameManager::InnerUpdate() {
    for (const auto& ref : characters) {
        BaseCharacter* c = ref.get();
        // An update must not add characters, since growing the vector would invalidate this loop.
        if (c && c->currentState) c->currentState->UpdateState();
    }
}

void GameManager::StopBaseCharacter() {
    for (const auto& ref : characters) {
        BaseCharacter* c = ref.get();
        // The dead are left as they are, with their state and motion untouched.
        if (!c || !c->stat || !c->stat->IsAlive()) continue;
        c->ChangeState(nullptr, nullptr);
        if (pw::SolidBody* body = c->rb.get()) body->clearMotion();
    }
}

} // namespace GameAssets::Scripts::GameManager
