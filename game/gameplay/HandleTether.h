#pragma once
// Keeps every handle that is not held where its chain can reach: a handle left behind by the body
// (its end pulled out of reach by the hips or the chest moving under it) goes back onto its end. A
// reachable handle stays where it was put, so a placed hand or foot holds its place while the rest
// of the body is posed, in whichever order. Sits on the player's object.

#include "engine/core/Component.h"

namespace GameAssets::Scripts::GamePlay {

class HandleTether : public pw::Component {
public:
    static void RegisterFields();

    /// World units: an end this far from its resting handle cannot reach it.
    float slack = 0.005f;

protected:
    void everyFrame() override;
};

} // namespace GameAssets::Scripts::GamePlay
