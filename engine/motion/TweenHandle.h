#pragma once
// A game's grip on one tween: set its curve, loops and callbacks right after making it, or kill it
// later. The handle names the tween by slot and generation, so once the tween is finished (or the
// tween system is gone) every call on the handle does nothing and `alive()` reads false.
//
//   tweens.moveX(transform, 0.0f, 0.5f).setEase(Ease::OutQuad).onComplete([] { ... });

#include "engine/core/Handle.h"
#include "engine/motion/Ease.h"

#include <cstdint>
#include <functional>

namespace pw {

class Tweens;

class TweenHandle {
public:
    TweenHandle() = default;

    TweenHandle& setEase(Ease curve);
    /// Number of passes; -1 repeats for ever. Each pass starts again from the value the tween began with.
    TweenHandle& setLoops(int count);
    /// Called at the end of every pass, the last one included, before the completion callback.
    TweenHandle& onLoop(std::function<void()> callback);
    TweenHandle& onComplete(std::function<void()> callback);
    /// On by default; when off, a finished tween stays (at its end value) until killed or restarted.
    TweenHandle& setRemoveOnComplete(bool remove);

    /// Running, waiting for its first update, or finished and kept.
    bool alive() const;
    bool complete() const;
    /// Stops the tween where it stands, without any callback.
    void kill() const;
    /// Plays a kept tween again from the value it first began with.
    void restart() const;

    friend bool operator==(const TweenHandle& a, const TweenHandle& b) {
        return a._owner == b._owner && a._index == b._index && a._generation == b._generation;
    }

private:
    friend class Tweens;
    friend class SequenceHandle;

    Ref<Tweens> _owner;
    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;
};

} // namespace pw
