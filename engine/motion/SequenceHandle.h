#pragma once
// A sequence plays tweens in steps: `append` starts a new step, `join` adds to the last step so that
// its members run together. A step ends when all its members have finished; the next step starts on
// the following update; the completion callback runs when the last step ends. Killing any member
// (directly, by target, or because its target was destroyed) kills the whole sequence silently.
//
//   tweens.sequence().append(tweens.move(cam, to, 0.25f)).join(tweens.rotate(cam, angles, 0.25f)).onComplete(...);

#include "engine/core/Handle.h"
#include "engine/motion/TweenHandle.h"

#include <cstdint>
#include <functional>

namespace pw {

class Tweens;

class SequenceHandle {
public:
    SequenceHandle() = default;

    /// Takes over `tween` as the first member of a new step.
    SequenceHandle& append(TweenHandle tween);
    /// Takes over `tween` as another member of the last step (the first step if there is none yet).
    SequenceHandle& join(TweenHandle tween);
    SequenceHandle& onComplete(std::function<void()> callback);

    bool alive() const;
    /// Stops the sequence and its members where they stand, without any callback.
    void kill() const;

private:
    friend class Tweens;

    Ref<Tweens> _owner;
    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;
};

} // namespace pw
