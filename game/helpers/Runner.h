#pragma once
// An endless run along world z: holding the primary pointer speeds the runner up, letting go lets
// it slow down, the main camera's field of view widens and narrows with the acceleration, the
// runner's own sound follows the speed, and tiles from the pool manager are laid ahead of it.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <memory>
#include <vector>

namespace pw {
class Camera;
class SoundSource;
class Template;
} // namespace pw

class Runner : public pw::Component {
public:
    /// World z between two tiles.
    static constexpr float TILE_LENGTH = 50.0f;
    /// Tiles are laid while the next one would start less than this far ahead of the runner.
    static constexpr float LAY_AHEAD = 100.0f;

    /// The pointer's pace while held: speed per second.
    static constexpr float HOLD_ACCELERATION = 0.15f;

    float ZPos() const { return zPos; }
    int PrevRand() const { return prevRand; }

    static void RegisterFields();

    /// Distance moved per frame along world z, in [0, 1].
    float speed = 0.0f;
    /// The change of speed per second chosen on the last frame.
    float acceleration = 0.0f;
    /// The tile templates; two or more different ones alternate without repeats.
    std::vector<std::shared_ptr<pw::Template>> Tiles;
    /// Tiles laid when the runner starts.
    int starTiles = 2;

protected:
    void whenStarted() override;
    void everyFrame() override;

private:
    void PlaceTile();
    /// The key of the template to place next: a different one from the last, if the list has one.
    int NextKey();
    bool PointerHeld() const;

    pw::Ref<pw::Camera> cam;
    pw::Ref<pw::SoundSource> aud;
    float zPos = 0.0f;
    int prevRand = 0;
    int num = 0;
};
