#pragma once
// The round's state, the scene's camera and the list of characters. When created it fixes the
// frame pacing and collects the characters of the scene; while Playing it advances each
// character's current state once per frame.

#include "engine/core/Handle.h"
#include "engine/math/Ray.h"
#include "engine/math/Vec3.h"
#include "engine/render/Camera.h"
#include "game/core/BaseSingleton.h"
#include "game/core/Enums.h"

#include <span>
#include <vector>

namespace GameAssets::Scripts::GameBase {
class BaseCharacter;
}

namespace GameAssets::Scripts::GameManager {

class GameManager : public GameBase::BaseSingleton<GameManager> {
public:
    pw::Camera* Camera() const { return camera.get(); }
    void AddBaseCharacter(std::span<GameBase::BaseCharacter* const> character);
    void SetGameState(General::GameState gameState);
    bool IsGameState(General::GameState state) const { return currentState == state; }
    /// Screen x and y in pixels, z the distance in front of the camera: the world point seen there.
    pw::Vec3 CameraSceneToGame(pw::Vec3 position) const;
    /// The ray from the camera through a screen point (z unused).
    pw::Ray CameraSceneToRay(pw::Vec3 position) const;

    const std::vector<pw::Ref<GameBase::BaseCharacter>>& Characters() const { return characters; }
    /// Stops every living character where it stands (the round's outcomes, game/gameplay/RoundOutcome).
    void StopBaseCharacter();
    static void RegisterFields();

    /// The state of the round; the scene's author sets Playing.
    General::GameState currentState = General::GameState::Lobby;

protected:
    void whenCreated() override;
    void InnerUpdate() override;

private:
    std::vector<pw::Ref<GameBase::BaseCharacter>> characters;
    pw::Ref<pw::Camera> camera;
    /// Seconds; nothing reads it.
    float waitShowComplete = 5.0f;
};

} // namespace GameAssets::Scripts::GameManager
