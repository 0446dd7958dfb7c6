#pragma once
// The static event bus between gameplay and screens. Ten class-wide subscriber lists outlive scene
// loads; subscribers add themselves when created and remove the same handler when destroyed. As a
// scene component the bus also turns the W and L keys into the two test events.

#include "engine/core/Component.h"
#include "engine/core/HandlerList.h"

namespace GameAssets::Scripts::GameEvent {

class GameEvent : public pw::Component {
public:
    // Subscriber types: what a handler of each event receives.
    using TestWin = pw::Delegate<>;
    using TestLose = pw::Delegate<>;
    using CheckWin = pw::Delegate<>;
    using CheckLose = pw::Delegate<>;
    using UpdateLimbDrag = pw::Delegate<bool>;
    using Initiation = pw::Delegate<>;
    using Winner = pw::Delegate<>;
    using StartMove = pw::Delegate<>;
    using CameraMove = pw::Delegate<>;
    using Talking = pw::Delegate<>;

    static inline pw::HandlerList<GameEvent> OnTestWin;
    static inline pw::HandlerList<GameEvent> OnTestLose;
    static inline pw::HandlerList<GameEvent> OnCheckWin;
    static inline pw::HandlerList<GameEvent> OnCheckLose;
    static inline pw::HandlerList<GameEvent, bool> OnUpdateLimbDrag;
    static inline pw::HandlerList<GameEvent> OnInitiation;
    static inline pw::HandlerList<GameEvent> OnWinner;
    static inline pw::HandlerList<GameEvent> OnStartMove;
    static inline pw::HandlerList<GameEvent> OnCameraMove;
    static inline pw::HandlerList<GameEvent> OnTalking;

    static void DoCheckWin() { OnCheckWin.raise(); }
    static void DoCheckLose() { OnCheckLose.raise(); }
    static void DoUpdateLimbPosition(bool head) { OnUpdateLimbDrag.raise(head); }
    static void DoInitiation() { OnInitiation.raise(); }
    static void DoWinner() { OnWinner.raise(); }
    static void DoStartMove() { OnStartMove.raise(); }
    static void DoCameraMove() { OnCameraMove.raise(); }
    static void DoTalking() { OnTalking.raise(); }

protected:
    // Runs in every game state.
    void everyFrame() override;
};

} // namespace GameAssets::Scripts::GameEvent
