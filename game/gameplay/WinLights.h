#pragma once
// The stage lights of the win: when the round is won the camera's sky dims to a deep evening
// blue while the bloom swells, so the glowing pose and the confetti stand out against it instead of
// washing into a pale sky. Sits on the camera it dims.

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/tasks/DetachedTask.h"

namespace GameAssets::Scripts::GamePlay {

class WinLights : public pw::Component {
public:
    static void RegisterFields();

    /// The sky at the showcase.
    pw::Color winSky{0.09f, 0.12f, 0.3f, 1.0f};
    /// Seconds after the win before the sky starts to dim (the bloom's start), and how long it takes.
    float delay = 1.0f;
    float duration = 0.5f;

protected:
    void whenCreated() override;
    void whenDestroyed() override;

private:
    void OnWinner();
    pw::DetachedTask Dim();
};

} // namespace GameAssets::Scripts::GamePlay
