#pragma once
// Undo for posing: the pose before each drag, kept as the pose snapshot's records, several steps
// back. A handle's press remembers the pose, its release forgets it again when the drag changed
// nothing, and Undo puts the last remembered pose back as a replay would. Nothing is undone once the
// win has begun. Sits on the player's object.

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"
#include "game/gameplay/TransformSaver.h"

#include <cstddef>
#include <deque>
#include <vector>

namespace pw {
class World;
}

namespace GameAssets::Scripts::GamePlay {

class PoseUndo : public pw::Component {
public:
    /// The current player's undo, if it has one.
    static PoseUndo* Of(pw::World& world);

    /// A drag starts: keeps the pose as it is now.
    void Remember();
    /// The drag ended: a drag that moved nothing (a tap) is no step to undo.
    void Settle();
    /// Restores the pose before the last drag; false when there is none or the win has begun.
    bool Undo();
    /// Forgets every step (the pose was reset).
    void Clear() { _steps.clear(); }
    std::size_t Steps() const { return _steps.size(); }

    static void RegisterFields();

    /// Steps kept, >= 1; the oldest goes first.
    int mostSteps = 20;

private:
    /// The pose, where each solver's handle stood and which ends held a place of their own: put
    /// back, the solvers find the same pose and the hanging limbs hang again.
    struct Step {
        std::vector<TransformSaver::TransformInfo> pose;
        std::vector<pw::Vec3> handles;
        std::vector<bool> placed;
    };
    std::deque<Step> _steps;
};

} // namespace GameAssets::Scripts::GamePlay
