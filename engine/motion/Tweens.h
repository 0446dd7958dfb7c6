#pragma once
// The tween system: values that glide from where they stand to a target over a duration, read and
// written through a getter and a setter, with an easing curve, loops and callbacks. It advances every
// tween once per frame in the Tweens phase by the scaled delta time; callbacks run inside that phase.
//
//   Tweens& t = world.system<Tweens>();
//   t.moveX(transform, 0.0f, 0.5f).setEase(Ease::OutQuad).onComplete([&] { ... });
//
// Timing rules game code may rely on:
// - A tween reads its start value at its first update, then advances by that frame's delta. A tween
//   made before the Tweens phase gets its first update in the same frame; one made during or after
//   it (in a callback, an after-frame call) in the next frame. So a zero-duration tween reaches its
//   end value, with its callbacks, in the first Tweens phase after its creation.
// - Each tween has a target (the object it animates, may be none). When the target is destroyed the
//   tween stops silently; `kill(target)` stops every tween on it without callbacks.
// - Tweens on the same value may overlap; the one made later writes last in a frame.
// - A pass ends at most once per update: a delta longer than the duration ends one pass, and the
//   rest of the delta (less than a duration) carries into the next pass.

#include "engine/core/Handle.h"
#include "engine/core/SlotPool.h"
#include "engine/core/WorldSystem.h"
#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/motion/Ease.h"
#include "engine/motion/SequenceHandle.h"
#include "engine/motion/TweenHandle.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace pw {

class Transform;

/// The kinds of value a tween can animate.
template <class V>
concept TweenValue = std::same_as<V, float> || std::same_as<V, double> || std::same_as<V, Vec3> ||
                     std::same_as<V, Quat> || std::same_as<V, Color>;

class Tweens final : public WorldSystem, public Tracked {
public:
    template <class V>
    using Getter = std::type_identity_t<std::function<V()>>;
    template <class V>
    using Setter = std::type_identity_t<std::function<void(V)>>;

    Tweens();
    ~Tweens() override;

    /// Animates a value from what `get` gives at the tween's start to `end` over `duration` seconds
    /// (negative or NaN durations are logged and taken as 0). Doubles are interpolated in double
    /// precision; quaternions the shortest way. `target` may be null (a tween of no object).
    template <TweenValue V>
    TweenHandle animate(Tracked* target, Getter<V> get, Setter<V> set, V end, float duration);

    // Ready-made tweens of a transform; the transform is the target.
    TweenHandle move(Transform& transform, Vec3 worldPosition, float duration);
    TweenHandle moveX(Transform& transform, float worldX, float duration);
    TweenHandle moveY(Transform& transform, float worldY, float duration);
    TweenHandle moveZ(Transform& transform, float worldZ, float duration);
    TweenHandle moveLocalX(Transform& transform, float localX, float duration);
    TweenHandle moveLocalY(Transform& transform, float localY, float duration);
    TweenHandle moveLocalZ(Transform& transform, float localZ, float duration);
    /// World rotation to the Euler angles (degrees), the shortest way.
    TweenHandle rotate(Transform& transform, Vec3 eulerDegrees, float duration);

    // Tweens of an interface image, given its fill amount or colour accessors; the image is the
    // target (engine/ui/ImageTweens.h makes them from the image itself).
    /// Fill amount to `end` clamped to [0, 1].
    TweenHandle fillAmount(Tracked& image, Getter<float> get, Setter<float> set, float end, float duration);
    /// Alpha of the colour to `alpha`; the other channels stay as the colour has them at each step.
    TweenHandle fade(Tracked& image, Getter<Color> get, Setter<Color> set, float alpha, float duration);

    SequenceHandle sequence();

    /// Stops every tween whose target is `target` where it stands, without callbacks; returns how many.
    std::size_t kill(const Tracked& target);
    void killAll();
    /// Tweens alive: running, waiting for their first update, or finished and kept.
    std::size_t aliveCount() const;

    /// Advances every tween by `deltaSeconds`; the world does this in the Tweens phase.
    void advance(float deltaSeconds);
    PhaseSet phases() const override { return {FramePhase::Tweens}; }
    void runPhase(World& world, FramePhase phase) override;

private:
    friend class TweenHandle;
    friend class SequenceHandle;
    struct Slot;
    struct SequenceSlot;
    enum class Outcome { Running, Completed, Dead };

    template <class Track>
    TweenHandle add(Tracked* target, Track track, float duration);
    Slot* live(const TweenHandle& handle) const;
    SequenceSlot* live(const SequenceHandle& handle) const;
    TweenHandle handleOf(std::uint32_t index) const;
    Outcome step(std::uint32_t index, double deltaSeconds);
    void finishPass(std::uint32_t index);
    void markDead(Slot& slot);
    void release(std::uint32_t index);
    void advanceSequence(std::uint32_t index, double deltaSeconds);
    void killSequence(std::uint32_t index);
    void releaseSequence(std::uint32_t index);
    void enroll(SequenceHandle& sequence, const TweenHandle& tween, bool newStep);

    // Slots live behind pointers so that a callback that makes tweens never moves the slot whose
    // callback is running. Freed slots go back to the pool only once they are off every list.
    SlotPool<std::unique_ptr<Slot>> _slots;
    std::vector<std::uint32_t> _running;  // free-standing tweens in creation order
    SlotPool<std::unique_ptr<SequenceSlot>> _sequences;
    std::vector<std::uint32_t> _runningSequences;
};

} // namespace pw
