#pragma once
// Keeps a parabola flight going in its scene: a tap starts it again from point 0, a finished
// flight starts over, and each pass into another arc is written to the log, so a person sees the
// path flown for ever and a replay can tell the arcs were flown.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace GameAssets::Scripts::GameHelper {
class ParabolaHelper;
}

namespace GameAssets::Scripts::Demos {

class FlightLoop : public pw::Component {
public:
    int ArcChanges() const { return _arcChanges; }
    int Restarts() const { return _restarts; }

    static void RegisterFields();

    /// The flight to keep going; listed after it in the scene, so its frame has run already.
    pw::Ref<GameHelper::ParabolaHelper> flyer;

protected:
    void everyFrame() override;

private:
    int _arcChanges = 0;
    int _restarts = 0;
};

} // namespace GameAssets::Scripts::Demos
