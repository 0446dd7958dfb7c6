#pragma once
// The phases of one world frame, in the order they run, and the interface of the engine systems
// (physics, pointer delivery, timed waits, tweens, animation) that take part in them. This list is
// the one place where the frame order is written down; World::step follows it and tests rely on it.

namespace pw {

class World;

enum class FramePhase {
    Input,            // the input model takes in what was fed since the last frame
    PhysicsStep,      // once per fixed step: components' everyPhysicsStep, then systems
    PointerDelivery,  // presses, drags and releases reach the objects under the pointer
    Start,            // whenStarted of components live for the first time
    FrameCalls,       // everyFrame of live components, in creation order
    ResumedWaits,     // timed waits that are due resume
    Tweens,           // tweens advance by the scaled delta time
    Animation,        // animation controllers advance and pose their rigs
    AfterFrameCalls,  // afterFrame of live components, in creation order
    Destruction,      // requested destruction is carried out
    SceneLoad,        // a requested scene load replaces the active scene
};

class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    /// Called for every phase of every frame; a system acts on the phases it belongs to.
    virtual void runPhase(World& world, FramePhase phase) = 0;
};

} // namespace pw
