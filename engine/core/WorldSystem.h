#pragma once
// The phases of one world frame, in the order they run, and the interface of the engine systems
// (physics, pointer delivery, timed waits, tweens, animation) that take part in them. kFrameOrder
// is the one place where the frame order is written down: World::step walks it, running in each
// phase first the world's own part (component calls, destruction, scene load), then the systems
// that declared the phase, in the order they were made. FrameScheduleTest pins the whole order.

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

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

inline constexpr std::array kFrameOrder{
    FramePhase::Input,        FramePhase::PhysicsStep, FramePhase::PointerDelivery, FramePhase::Start,
    FramePhase::FrameCalls,   FramePhase::ResumedWaits, FramePhase::Tweens,         FramePhase::Animation,
    FramePhase::AfterFrameCalls, FramePhase::Destruction, FramePhase::SceneLoad,
};
inline constexpr std::size_t kFramePhaseCount = kFrameOrder.size();

/// A set of phases, as a system declares the ones it takes part in.
class PhaseSet {
public:
    constexpr PhaseSet() = default;
    constexpr PhaseSet(std::initializer_list<FramePhase> phases) {
        for (FramePhase p : phases) _bits |= bit(p);
    }
    constexpr bool contains(FramePhase phase) const { return (_bits & bit(phase)) != 0; }
    constexpr bool empty() const { return _bits == 0; }
    constexpr PhaseSet with(FramePhase phase) const {
        PhaseSet more = *this;
        more._bits |= bit(phase);
        return more;
    }

private:
    static constexpr std::uint32_t bit(FramePhase p) { return std::uint32_t{1} << static_cast<unsigned>(p); }
    std::uint32_t _bits = 0;
};

class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    /// The phases this system takes part in; the world reads them once, when it makes the system.
    virtual PhaseSet phases() const = 0;
    /// Called in each of those phases, every frame (PhysicsStep: every fixed step).
    virtual void runPhase(World& world, FramePhase phase) = 0;
};

} // namespace pw
