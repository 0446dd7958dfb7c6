#pragma once
// Tells the player which limbs are done: every frame of the round, a handle whose chain end lies
// within its share of the finish tolerance (the distance sum that fills the bar to 80 %, split
// evenly over the marker pairs) shows its ring. When every end is within its share the bar stands at
// 80 % or more. Sits on the player's object; the ring is the child named `ringName` of the handle's icon.

#include "engine/core/Component.h"

#include <string>

namespace GameAssets::Scripts::GamePlay {

class LimbDoneMarks : public pw::Component {
public:
    /// World units a chain end may be off its namesake and still count as done; 0 without markers
    /// or without the in-round screen.
    float Share() const;

    static void RegisterFields();

    std::string ringName = "Ring";

protected:
    void everyFrame() override;
};

} // namespace GameAssets::Scripts::GamePlay
