#pragma once
// A herd of bodies for its scene: when it starts it spawns them inside a collider, and while the
// pointer is held on the ground they steer by velocity towards the pointed point (each at its own
// height); letting go stops them dead. The first body reads the pointer for the herd.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vec3.h"

#include <memory>
#include <vector>

namespace pw {
class Collidable;
class SolidBody;
class Template;
} // namespace pw

namespace GameAssets::Scripts::Demos {

class BodyHerd : public pw::Component {
public:
    std::vector<pw::SolidBody*> Bodies() const;
    bool Steering() const { return _steering; }

    static void RegisterFields();

    /// Where the bodies are spawned.
    pw::Ref<pw::Collidable> spawnArea;
    /// Templates with a SolidBody on their root; of two or more, the last is never picked.
    std::vector<std::shared_ptr<pw::Template>> bodies;
    /// How many, >= 0.
    int amount = 6;
    /// MoveVelocity's speed: the share of the gap closed per physics step, times 1/step.
    float pull = 100.0f;

protected:
    void whenStarted() override;
    void everyFrame() override;

private:
    void LogWhereTheHerdStands() const;

    std::vector<pw::Ref<pw::SolidBody>> _bodies;
    bool _steering = false;
};

} // namespace GameAssets::Scripts::Demos
