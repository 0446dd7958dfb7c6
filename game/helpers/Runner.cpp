/*
 * Moves its object forward along world z and lays pooled tiles in front of it. Start-up creates
 * the tile pools before placing the first tiles, because placing takes from them. On each frame
 * the pointer picks an acceleration, which changes the speed and the field of view; the speed then
 * sets the sound, and a tile is laid if the track ahead has become short before the object moves.
 * zPos is where the next tile goes, and prevRand remembers the last key so that the next draw can
 * avoid it.
 */
#include "game/helpers/Runner.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Log.h"
#include "engine/core/RandomSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/helpers/PoolManager.h"

#include <algorithm>
#include <cmath>
#include <set>

void Runner::RegisterFields() {
    pw::ComponentTypes::global()
        .add<Runner>("Runner")
        .field("speed", &Runner::speed)
        .field("acceleration", &Runner::acceleration)
        .field("Tiles", &Runner::Tiles)
        .field("starTiles", &Runner::starTiles);
}

void Runner::whenStarted() {
    cam = pw::Camera::main(world());
    aud = object().component<pw::SoundSource>();
    PoolManager* pools = PoolManager::Instance(world());
    if (!pools) {
        pw::Log::error("runner: [" + object().name() + "] no PoolManager in the scene");
        return;
    }
    for (const std::shared_ptr<pw::Template>& tile : Tiles) pools->CreatePool(tile, 2);
    for (int i = 0; i < starTiles; ++i) PlaceTile();
}

bool Runner::PointerHeld() const {
    const pw::Input& input = world().input();
    if (input.pointerHeld()) return true;
    return std::any_of(input.touches().begin(), input.touches().end(), [](const pw::Touch& t) {
        return t.phase != pw::TouchPhase::Ended && t.phase != pw::TouchPhase::Canceled;
    });
}

void Runner::everyFrame() {
    const float dt = world().clock().deltaTime;
    if (speed <= 1.2f) {
        // Braking follows the square root of the speed, so it eases off as the runner slows: 0.5
        // per second at speed 0.25, 0.1 at speed 0.01. The inner max keeps a negative speed out of
        // the root.
        const float a = PointerHeld() ? HOLD_ACCELERATION : -std::sqrt(std::max(speed, 0.0f));
        acceleration = a;
        speed += a * dt;
        if (pw::Camera* camera = cam.get()) {
            camera->projection.fieldOfView = std::clamp(camera->projection.fieldOfView + a * dt * 10.0f, 60.0f, 80.0f);
        }
    }
    speed = std::clamp(speed, 0.0f, 1.0f);
    if (pw::SoundSource* sound = aud.get()) {
        sound->pitch = std::clamp(std::sqrt(speed * 10.0f), 1.25f, 3.0f);
        sound->volume = std::clamp(speed * 0.3f, 0.5f, 0.7f);
    }
    // One tile per frame keeps up, since a step is at most 1 unit and a tile 50. With two tiles
    // laid from 0, zPos is 100 and the third follows as soon as z exceeds 0.
    if (zPos < transform().position().z + LAY_AHEAD) PlaceTile();
    transform().setPosition(transform().position() + pw::Vec3::forward() * speed);
}

// Relies on PlaceTile having checked that the pool manager exists and Tiles is not empty. Keys are
// counted rather than list entries, because the list may name one template twice.
int Runner::NextKey() {
    PoolManager& pools = *PoolManager::Instance(world());
    std::set<int> distinct;
    for (const std::shared_ptr<pw::Template>& tile : Tiles) distinct.insert(pools.KeyOf(tile));
    // One template cannot differ from itself: it follows itself instead of drawing for ever.
    if (distinct.size() < 2) return *distinct.begin();
    std::uniform_int_distribution<std::size_t> pick(0, Tiles.size() - 1);
    int key = prevRand;
    while (key == prevRand) key = pools.KeyOf(Tiles[pick(world().system<pw::RandomSource>().engine())]);
    return key;
}

void Runner::PlaceTile() {
    PoolManager* pools = PoolManager::Instance(world());
    // Nothing to lay: the track simply ends, and zPos stays put.
    if (!pools || Tiles.empty()) return;
    // The two are equal at the start and after each placement, so every tile gets a fresh draw.
    if (prevRand == num) num = NextKey();
    pools->Reuse(num, pw::Vec3(0.0f, 0.0f, zPos), pw::Quat{});
    zPos += TILE_LENGTH;
    prevRand = num;
}
