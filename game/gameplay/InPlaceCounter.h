#pragma once
// The round's counter beside the bar: "N of M in place", N the green rings among the M ends the
// level moves. Empty until the round has started. Reads the current player's rings every frame and
// writes the label only when the count changes. Once the win has begun every end counts as placed.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/KeptComponent.h"

namespace pw {
class UiLabel;
}

namespace GameAssets::Scripts::GamePlay {

class LimbDoneMarks;

class InPlaceCounter : public pw::Component {
public:
    static void RegisterFields();

    pw::Ref<pw::UiLabel> label;

protected:
    void everyFrame() override;

private:
    pw::KeptComponent<LimbDoneMarks> _rings;
    int _placed = -1;
    int _moved = -1;
};

} // namespace GameAssets::Scripts::GamePlay
