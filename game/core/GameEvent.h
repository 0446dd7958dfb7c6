#pragma once
// The event bus between gameplay and screens. Its ten subscriber lists are the world's, one set per
// world, and outlive scene loads; subscribers add themselves when created and remove the same
// handler when destroyed. As a scene component the bus also turns the W and L keys into the two
// test events.

#include "engine/core/Component.h"
#include "engine/core/HandlerList.h"
#include "engine/core/WorldSystem.h"

namespace pw {
class World;
}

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

    /// The world-wide lists, in a slot of their world (a system that takes part in no phase).
    class Lists final : public pw::WorldSystem {
    public:
        pw::HandlerList<GameEvent> OnTestWin;
        pw::HandlerList<GameEvent> OnTestLose;
        pw::HandlerList<GameEvent> OnCheckWin;
        pw::HandlerList<GameEvent> OnCheckLose;
        pw::HandlerList<GameEvent, bool> OnUpdateLimbDrag;
        pw::HandlerList<GameEvent> OnInitiation;
        pw::HandlerList<GameEvent> OnWinner;
        pw::HandlerList<GameEvent> OnStartMove;
        pw::HandlerList<GameEvent> OnCameraMove;
        pw::HandlerList<GameEvent> OnTalking;

        pw::PhaseSet phases() const override { return {}; }
        void runPhase(pw::World&, pw::FramePhase) override {}
    };
    /// The lists of `world`, made on first use.
    static Lists& Of(pw::World& world);

    static void DoCheckWin(pw::World& world) { Of(world).OnCheckWin.raise(); }
    static void DoCheckLose(pw::World& world) { Of(world).OnCheckLose.raise(); }
    static void DoUpdateLimbPosition(pw::World& world, bool head) { Of(world).OnUpdateLimbDrag.raise(head); }
    static void DoInitiation(pw::World& world) { Of(world).OnInitiation.raise(); }
    static void DoWinner(pw::World& world) { Of(world).OnWinner.raise(); }
    static void DoStartMove(pw::World& world) { Of(world).OnStartMove.raise(); }
    static void DoCameraMove(pw::World& world) { Of(world).OnCameraMove.raise(); }
    static void DoTalking(pw::World& world) { Of(world).OnTalking.raise(); }

protected:
    // Runs in every game state.
    void everyFrame() override;
};

} // namespace GameAssets::Scripts::GameEvent
