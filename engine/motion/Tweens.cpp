/*
 * Animates values over time: each advance moves the tweens on `_running` by the frame's seconds,
 * then lets the live sequences drive their own members. A tween sits in a slot and passes from
 * `step` to `finishPass`, which sets the end value and runs the callbacks. Giving up a tween takes
 * two stages: `markDead` makes its handles stale at once, and `release` frees the slot only when
 * neither `_running` nor a sequence still refers to it. Callbacks run in the middle of these walks
 * and may add, kill or restart tweens, so the code checks ids again after each callback.
 */
#include "engine/motion/Tweens.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <variant>

namespace pw {
namespace {

// All bits set, because 0 is a real sequence index and could not mean "none".
constexpr std::uint32_t kNoSequence = ~std::uint32_t{0};
// Frames of 1/120 s add up to a hair under the duration; that hair must not cost a whole frame.
constexpr double kTimeTolerance = 1e-6;

// `from` is only a placeholder until `step` reads `get` on the first update; `to` is fixed when
// the tween is made.
template <class V>
struct Track {
    std::function<V()> get;
    std::function<void(V)> set;
    V from{};
    V to{};
};

using AnyTrack = std::variant<Track<float>, Track<double>, Track<Vec3>, Track<Quat>, Track<Color>>;

// Unlike Quat::slerp this keeps t unclamped, so that back and elastic curves overshoot the turn too.
Quat slerpUnclamped(Quat a, Quat b, float t) {
    float d = Quat::dot(a, b);
    // A quaternion and its negative are the same rotation, so flipping `b` when the dot is
    // negative takes the shorter arc.
    if (d < 0.0f) {
        b = Quat(-b.x, -b.y, -b.z, -b.w);
        d = -d;
    }
    float wa = 1.0f - t;
    float wb = t;
    // For nearly equal rotations sin(theta) nears zero and the division would lose precision or
    // give NaN. From 0.9995 up (theta about 0.03 rad) the plain linear weights stay in use.
    if (d < 0.9995f) {
        const float theta = std::acos(d);
        const float s = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    // The linear weights give a result slightly shorter than unit length, hence the normalizing.
    return Quat(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb).normalized();
}

// With `e` outside [0, 1] these overloads extrapolate: from 10 to 20 at e = 1.1 gives 21, which is
// how back and elastic curves overshoot.
float between(float a, float b, double e) { return a + (b - a) * static_cast<float>(e); }
double between(double a, double b, double e) { return a + (b - a) * e; }
Vec3 between(Vec3 a, Vec3 b, double e) { return Vec3::lerpUnclamped(a, b, static_cast<float>(e)); }
Quat between(Quat a, Quat b, double e) { return slerpUnclamped(a, b, static_cast<float>(e)); }
Color between(Color a, Color b, double e) {
    const float t = static_cast<float>(e);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Calls a callback kept in a slot without copying it (copies may allocate) and without letting the
// callback replace or destroy the very object that is running. `same()` tells whether the slot still
// holds the same tween or sequence afterwards.
template <class Same>
void callKept(std::function<void()>& kept, Same same) {
    if (!kept) return;
    // Moving the function to a local keeps it alive while it runs, even if it sets a new callback
    // or has its own slot released.
    std::function<void()> running = std::move(kept);
    kept = nullptr;
    running();
    // Put back for later passes or a restart, unless the slot has changed hands or the callback
    // installed a successor.
    if (same() && !kept) kept = std::move(running);
}

} // namespace

// A tween's lifetime. Pending, Running and Completed are alive; a Dead one has been given up (every
// handle reads it as gone) and waits to be off every list before its slot is freed.
enum class TweenState {
    Free,       // the slot holds no tween
    Pending,    // made; reads its start value at its first update
    Running,    // started and under way
    Completed,  // finished and kept (setRemoveOnComplete(false)) until killed or restarted
    Dead,
};

// Slots are held through unique_ptr, so a `Slot&` stays valid when a callback makes tweens and the
// slot table grows. The objects are reused, which is why `add` sets the fields afresh.
struct Tweens::Slot {
    std::uint32_t index = 0;
    TweenState state = TweenState::Free;
    AnyTrack track;
    Ref<Tracked> target;
    // Tells a tween made without a target from one whose target was destroyed; `target` reads null
    // in both cases.
    bool hasTarget = false;
    double duration = 0.0;
    // Seconds into the current pass, not since the tween was made.
    double elapsed = 0.0;
    Ease ease = Ease::Default;
    int loops = 1;
    int loopsDone = 0;
    bool removeOnComplete = true;
    bool listed = false;  // in _running
    // Index of the owning sequence. While it is set, the sequence steps the tween and is the one
    // to free its slot.
    std::uint32_t sequence = kNoSequence;
    std::function<void()> onLoop;
    std::function<void()> onComplete;

    bool alive() const { return state == TweenState::Pending || state == TweenState::Running || state == TweenState::Completed; }
    bool underWay() const { return state == TweenState::Pending || state == TweenState::Running; }
};

struct Tweens::SequenceSlot {
    using Member = SlotId;
    // The outer list holds steps in playing order, the inner one members that run together.
    // Members are full ids, so a slot reused by another tween is not mistaken for the member.
    std::vector<std::vector<Member>> steps;
    // Step being played; equal to `steps.size()` once all of them have ended.
    std::size_t step = 0;
    std::function<void()> onComplete;
};

// A round makes a short tween on every drag step, a few dozen alive at once: their slots are made
// with the system, so that the first drags of a round allocate nothing either.
constexpr std::uint32_t SLOTS_MADE_AHEAD = 64;

Tweens::Tweens() {
    for (std::uint32_t i = 0; i < SLOTS_MADE_AHEAD; ++i) _slots[_slots.acquire().index] = std::make_unique<Slot>();
    // Given back last first, so that the lowest slots are taken first.
    for (std::uint32_t i = SLOTS_MADE_AHEAD; i-- > 0;) _slots.release(i);
    _running.reserve(SLOTS_MADE_AHEAD);
}
// Defined here because destroying the unique_ptrs needs the complete `Slot` and `SequenceSlot`
// types.
Tweens::~Tweens() = default;

// ---- making tweens ---------------------------------------------------------------------------

template <class T>
TweenHandle Tweens::add(Tracked* target, T track, float duration) {
    // Written as a negated comparison so that NaN is caught along with negative durations.
    if (!(duration >= 0.0f)) {
        Log::warning("tweens: [duration] must be zero or more seconds, got " + std::to_string(duration) + "; using 0");
        duration = 0.0f;
    }
    const std::uint32_t index = _slots.acquire().index;
    if (!_slots[index]) _slots[index] = std::make_unique<Slot>();
    Slot& s = *_slots[index];
    s.index = index;
    s.state = TweenState::Pending;
    s.track = std::move(track);
    s.target = Ref<Tracked>(target);
    s.hasTarget = target != nullptr;
    s.duration = duration;
    s.elapsed = 0.0;
    s.ease = Ease::Default;
    s.loops = 1;
    s.loopsDone = 0;
    s.removeOnComplete = true;
    s.listed = true;
    s.sequence = kNoSequence;
    s.onLoop = nullptr;
    s.onComplete = nullptr;
    _running.push_back(index);
    return handleOf(index);
}

template <TweenValue V>
TweenHandle Tweens::animate(Tracked* target, Getter<V> get, Setter<V> set, V end, float duration) {
    return add(target, Track<V>{std::move(get), std::move(set), V{}, end}, duration);
}

// The template body is visible only here, so each value type needs its line. A new type also needs
// a `Track` alternative in `AnyTrack` and a `between` overload.
template TweenHandle Tweens::animate<float>(Tracked*, Getter<float>, Setter<float>, float, float);
template TweenHandle Tweens::animate<double>(Tracked*, Getter<double>, Setter<double>, double, float);
template TweenHandle Tweens::animate<Vec3>(Tracked*, Getter<Vec3>, Setter<Vec3>, Vec3, float);
template TweenHandle Tweens::animate<Quat>(Tracked*, Getter<Quat>, Setter<Quat>, Quat, float);
template TweenHandle Tweens::animate<Color>(Tracked*, Getter<Color>, Setter<Color>, Color, float);

TweenHandle Tweens::move(Transform& transform, Vec3 worldPosition, float duration) {
    // The lambdas keep a plain pointer; `step` checks the tracked target before calling them, so a
    // destroyed transform ends the tween instead of being used.
    Transform* t = &transform;
    return animate<Vec3>(
        t, [t] { return t->position(); }, [t](Vec3 p) { t->setPosition(p); }, worldPosition, duration);
}

namespace {

std::function<float()> worldAxisGetter(Transform* t, int axis) {
    return [t, axis] { return t->position()[axis]; };
}
std::function<void(float)> worldAxisSetter(Transform* t, int axis) {
    return [t, axis](float v) {
        // Reads the whole position again on each set and replaces one component, so `moveX` and
        // `moveY` can run on the same transform without undoing each other.
        Vec3 p = t->position();
        p[axis] = v;
        t->setPosition(p);
    };
}
std::function<float()> localAxisGetter(Transform* t, int axis) {
    return [t, axis] { return t->localPosition()[axis]; };
}
std::function<void(float)> localAxisSetter(Transform* t, int axis) {
    return [t, axis](float v) {
        Vec3 p = t->localPosition();
        p[axis] = v;
        t->setLocalPosition(p);
    };
}

} // namespace

TweenHandle Tweens::moveX(Transform& t, float x, float d) { return animate<float>(&t, worldAxisGetter(&t, 0), worldAxisSetter(&t, 0), x, d); }
TweenHandle Tweens::moveY(Transform& t, float y, float d) { return animate<float>(&t, worldAxisGetter(&t, 1), worldAxisSetter(&t, 1), y, d); }
TweenHandle Tweens::moveZ(Transform& t, float z, float d) { return animate<float>(&t, worldAxisGetter(&t, 2), worldAxisSetter(&t, 2), z, d); }
TweenHandle Tweens::moveLocalX(Transform& t, float x, float d) { return animate<float>(&t, localAxisGetter(&t, 0), localAxisSetter(&t, 0), x, d); }
TweenHandle Tweens::moveLocalY(Transform& t, float y, float d) { return animate<float>(&t, localAxisGetter(&t, 1), localAxisSetter(&t, 1), y, d); }
TweenHandle Tweens::moveLocalZ(Transform& t, float z, float d) { return animate<float>(&t, localAxisGetter(&t, 2), localAxisSetter(&t, 2), z, d); }

TweenHandle Tweens::rotate(Transform& transform, Vec3 eulerDegrees, float duration) {
    Transform* t = &transform;
    // Only the final orientation is kept, and the turn takes the shorter arc: from no rotation,
    // 270 degrees of yaw plays as 90 degrees the other way.
    return animate<Quat>(
        t, [t] { return t->rotation(); }, [t](Quat q) { t->setRotation(q); }, Quat::euler(eulerDegrees), duration);
}

TweenHandle Tweens::fillAmount(Tracked& image, Getter<float> get, Setter<float> set, float end, float duration) {
    // The clamp covers the end value alone; a back or elastic curve can still pass outside [0, 1]
    // on the way.
    return animate<float>(&image, std::move(get), std::move(set), math::clamp01(end), duration);
}

TweenHandle Tweens::fade(Tracked& image, Getter<Color> get, Setter<Color> set, float alpha, float duration) {
    auto getAlpha = [get] { return get().a; };
    // Fetches the current colour on each set, so changes made elsewhere to red, green or blue
    // during the fade are kept.
    auto setAlpha = [get, set = std::move(set)](float a) {
        Color c = get();
        c.a = a;
        set(c);
    };
    return animate<float>(&image, std::move(getAlpha), std::move(setAlpha), alpha, duration);
}

// The sequence counts as running at once. If it has no members by the next advance, it completes
// there and its handle goes stale, so add members right away.
SequenceHandle Tweens::sequence() {
    const SlotId id = _sequences.acquire();
    const std::uint32_t index = id.index;
    if (!_sequences[index]) _sequences[index] = std::make_unique<SequenceSlot>();
    SequenceSlot& q = *_sequences[index];
    q.steps.clear();
    q.step = 0;
    q.onComplete = nullptr;
    _runningSequences.push_back(index);
    SequenceHandle h;
    h._owner = Ref<Tweens>(this);
    h._index = index;
    h._generation = id.generation;
    return h;
}

// ---- stopping --------------------------------------------------------------------------------

void Tweens::markDead(Slot& slot) {
    // The slot stays occupied after this; the caller must release it, or leave that to the list
    // that still refers to it.
    slot.state = TweenState::Dead;
    _slots.retire(slot.index);  // every handle to it reads as finished from now on
}

// Call only when the slot is off `_running` and out of any sequence. Otherwise a new tween could
// take the index while an old entry still points to it.
void Tweens::release(std::uint32_t index) {
    Slot& s = *_slots[index];
    s.state = TweenState::Free;
    s.listed = false;
    s.sequence = kNoSequence;
    // Clearing the track and callbacks drops whatever their lambdas captured, rather than holding
    // it until the slot is reused.
    s.track = Track<float>{};
    s.target.reset();
    s.onLoop = nullptr;
    s.onComplete = nullptr;
    _slots.release(index);
}

std::size_t Tweens::kill(const Tracked& target) {
    std::size_t killed = 0;
    for (std::uint32_t i = 0; i < _slots.capacity(); ++i) {
        Slot& s = *_slots[i];
        if (!_slots.inUse(i) || !s.alive() || !s.hasTarget || s.target.get() != &target) continue;
        markDead(s);
        // Freed here only when no list refers to it, as with a kept, finished tween. Otherwise the
        // walk in `advance` or the owning sequence frees it later.
        if (!s.listed && s.sequence == kNoSequence) release(i);
        ++killed;
    }
    return killed;
}

void Tweens::killAll() {
    for (std::uint32_t i = 0; i < _slots.capacity(); ++i) {
        Slot& s = *_slots[i];
        if (!_slots.inUse(i) || !s.alive()) continue;
        // Sequences are not touched here; one that has members ends silently when
        // `advanceSequence` next finds a member's id dead.
        markDead(s);
        if (!s.listed && s.sequence == kNoSequence) release(i);
    }
}

std::size_t Tweens::aliveCount() const {
    std::size_t alive = 0;
    // Finished tweens that were kept count as alive too.
    for (std::uint32_t i = 0; i < _slots.capacity(); ++i) alive += _slots.inUse(i) && _slots[i]->alive() ? 1 : 0;
    return alive;
}

// ---- advancing -------------------------------------------------------------------------------

void Tweens::runPhase(World& world, FramePhase) { advance(world.clock().deltaTime); }

void Tweens::advance(float deltaSeconds) {
    const double dt = deltaSeconds;
    // Tweens made by callbacks land past `count` and wait for the next advance.
    const std::size_t count = _running.size();
    // Write position for closing gaps in place; it never passes `r`. With entries 5, 7, 9 and 7
    // finished, the list becomes 5, 9.
    std::size_t kept = 0;
    for (std::size_t r = 0; r < count; ++r) {
        const std::uint32_t index = _running[r];
        Slot& s = *_slots[index];
        // Enrolled since the last advance. It leaves the list without being stepped, or it would
        // move twice in this frame.
        if (s.sequence != kNoSequence) {
            s.listed = false;  // its sequence drives it now
            continue;
        }
        switch (step(index, dt)) {
        case Outcome::Running: _running[kept++] = index; break;
        case Outcome::Completed: s.listed = false; break;
        case Outcome::Dead: release(index); break;
        }
    }
    // Slides the tweens added by callbacks down behind the survivors.
    for (std::size_t r = count; r < _running.size(); ++r) _running[kept++] = _running[r];
    _running.resize(kept);

    const std::size_t sequenceCount = _runningSequences.size();
    for (std::size_t r = 0; r < sequenceCount; ++r) advanceSequence(_runningSequences[r], dt);
    // Ended sequences are removed only after the loop, so positions do not shift under it.
    std::erase_if(_runningSequences, [this](std::uint32_t i) { return !_sequences.inUse(i); });
}

Tweens::Outcome Tweens::step(std::uint32_t index, double dt) {
    Slot& s = *_slots[index];
    // A sequence steps its finished members again while others in the step still run; they just
    // report Completed.
    if (s.state == TweenState::Completed) return Outcome::Completed;
    if (!s.underWay()) return Outcome::Dead;
    // The target was destroyed, so the getter and setter must not be called any more.
    if (s.hasTarget && !s.target) {
        markDead(s);
        return Outcome::Dead;
    }
    if (s.state == TweenState::Pending) {
        // Reading the start this late lets a member of a later step begin from where the earlier
        // steps left the value.
        std::visit([](auto& track) { track.from = track.get(); }, s.track);
        s.state = TweenState::Running;
    }
    s.elapsed += dt;
    // A zero duration never passes this test, so the division below cannot be by zero and the
    // tween ends on its first update.
    if (s.elapsed + kTimeTolerance < s.duration) {
        const double e = easeValue(s.ease, s.elapsed / s.duration);
        std::visit([e](auto& track) { track.set(between(track.from, track.to, e)); }, s.track);
        return Outcome::Running;
    }
    finishPass(index);
    // The state is read after the callbacks: one of them may have killed the tween or restarted
    // it.
    if (s.state == TweenState::Running) return Outcome::Running;
    return s.state == TweenState::Completed ? Outcome::Completed : Outcome::Dead;
}

void Tweens::finishPass(std::uint32_t index) {
    Slot& s = *_slots[index];
    const SlotId id = _slots.idOf(index);
    const auto same = [this, id] { return _slots.alive(id); };
    // Sets `to` itself instead of an interpolated value, so rounding leaves no trace at the end of
    // a pass.
    std::visit([](auto& track) { track.set(track.to); }, s.track);
    ++s.loopsDone;
    const bool more = s.loops < 0 || s.loopsDone < s.loops;
    // The tolerance can end a pass slightly early, which would make the rest negative.
    const double rest = std::max(0.0, s.elapsed - s.duration);
    // Carries the overshoot into the next pass: duration 0.5 and elapsed 1.3 leave 0.8, so the
    // next pass starts at 0.3. Zero durations are kept away from fmod, which would return NaN.
    s.elapsed = more && s.duration > 0.0 ? std::fmod(rest, s.duration) : 0.0;
    // Set before the callbacks so that `complete()` is already true inside them and `restart()`
    // works there.
    if (!more) s.state = TweenState::Completed;

    callKept(s.onLoop, same);
    // `onLoop` may have killed the tween, and a killed tween must not report completion.
    if (!more && same()) callKept(s.onComplete, same);
    // Skipped if a callback restarted the tween. Sequence members stay Completed, because
    // `advanceSequence` takes a dead member as the sign to kill the whole sequence.
    if (same() && s.state == TweenState::Completed && s.removeOnComplete &&
        s.sequence == kNoSequence)
        markDead(s);
}

void Tweens::advanceSequence(std::uint32_t index, double dt) {
    // A callback run earlier in the same walk may already have ended this sequence.
    if (!_sequences.inUse(index)) return;
    SequenceSlot& q = *_sequences[index];
    const SlotId id = _sequences.idOf(index);
    const auto same = [this, id] { return _sequences.alive(id); };
    // Checks finished and coming steps as well, so killing a member that has not started yet also
    // ends the sequence.
    for (const auto& members : q.steps) {
        for (const auto& m : members) {
            if (!_slots.alive(m)) {
                killSequence(index);
                return;
            }
        }
    }
    if (q.step < q.steps.size()) {
        bool stepDone = true;
        // Callbacks of members may add members or kill the sequence: index afresh on every turn.
        for (std::size_t i = 0; same() && i < q.steps[q.step].size(); ++i) {
            // Copied, because a callback inside `step` may add a member and reallocate the vector.
            const SequenceSlot::Member m = q.steps[q.step][i];
            const Outcome o = step(m.index, dt);
            if (o == Outcome::Dead) {
                // If the member's callback killed the sequence, it is already released and must
                // not be released twice.
                if (same()) killSequence(index);
                return;
            }
            if (o == Outcome::Running) stepDone = false;
        }
        if (!same() || !stepDone) return;
        ++q.step;
        // The next step waits for the following advance; time left over in this frame is not
        // passed on.
        if (q.step < q.steps.size()) return;
    }
    callKept(q.onComplete, same);
    if (same()) releaseSequence(index);
}

void Tweens::killSequence(std::uint32_t index) {
    SequenceSlot& q = *_sequences[index];
    for (const auto& members : q.steps) {
        for (const auto& m : members) {
            Slot& s = *_slots[m.index];
            if (_slots.alive(m) && s.alive()) markDead(s);
        }
    }
    releaseSequence(index);
}

void Tweens::releaseSequence(std::uint32_t index) {
    SequenceSlot& q = *_sequences[index];
    // Retired first, so handles to the sequence are stale before its members come apart.
    _sequences.retire(index);
    for (const auto& members : q.steps) {
        for (const auto& m : members) {
            Slot& s = *_slots[m.index];
            if (s.sequence != index) continue;
            s.sequence = kNoSequence;
            // After a normal end the members are still Completed; this makes their handles stale
            // too.
            if (s.state != TweenState::Dead) markDead(s);
            if (!s.listed) release(m.index);  // a listed one is released when the walk of _running reaches it
        }
    }
    q.steps.clear();
    q.onComplete = nullptr;
    _sequences.release(index);
}

void Tweens::enroll(SequenceHandle& sequence, const TweenHandle& tween, bool newStep) {
    SequenceSlot* q = live(sequence);
    Slot* s = live(tween);
    // With the sequence gone, the tween is left alone and goes on playing by itself.
    if (!q) return;
    if (!s || !s->underWay() || s->sequence != kNoSequence) {
        Log::warning("tweens: [sequence] a member must be a running tween of no other sequence; left out");
        return;
    }
    // The tween stays on `_running` until the next advance drops it, which is why `listed` is not
    // cleared here.
    s->sequence = sequence._index;
    // append(a).join(b).append(c) gives the steps {a, b} and {c}; a `join` on an empty sequence
    // opens the first step.
    if (newStep || q->steps.empty()) q->steps.emplace_back();
    q->steps.back().push_back({tween._index, tween._generation});
}

// ---- handles ---------------------------------------------------------------------------------

TweenHandle Tweens::handleOf(std::uint32_t index) const {
    TweenHandle h;
    h._owner = Ref<Tweens>(const_cast<Tweens*>(this));
    h._index = index;
    h._generation = _slots.idOf(index).generation;
    return h;
}

Tweens::Slot* Tweens::live(const TweenHandle& handle) const {
    const std::unique_ptr<Slot>* s = _slots.find({handle._index, handle._generation});
    // Null for a stale generation as well as for a slot whose tween is dead, so callers need only
    // one check.
    return s && (*s)->alive() ? s->get() : nullptr;
}

Tweens::SequenceSlot* Tweens::live(const SequenceHandle& handle) const {
    const std::unique_ptr<SequenceSlot>* q = _sequences.find({handle._index, handle._generation});
    return q ? q->get() : nullptr;
}

TweenHandle& TweenHandle::setEase(Ease curve) {
    if (Tweens* t = _owner.get())
        if (auto* s = t->live(*this)) s->ease = curve;
    return *this;
}

TweenHandle& TweenHandle::setLoops(int count) {
    // A refused count leaves the previous one in force.
    if (count == 0 || count < -1) {
        Log::warning("tweens: [loops] must be -1 (for ever) or at least 1, got " + std::to_string(count) + "; kept");
        return *this;
    }
    if (Tweens* t = _owner.get())
        if (auto* s = t->live(*this)) s->loops = count;
    return *this;
}

TweenHandle& TweenHandle::onLoop(std::function<void()> callback) {
    if (Tweens* t = _owner.get())
        if (auto* s = t->live(*this)) s->onLoop = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> callback) {
    if (Tweens* t = _owner.get())
        if (auto* s = t->live(*this)) s->onComplete = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::setRemoveOnComplete(bool remove) {
    Tweens* t = _owner.get();
    Tweens::Slot* s = t ? t->live(*this) : nullptr;
    if (!s) return *this;
    s->removeOnComplete = remove;
    // Asked after it finished and was kept: let it go now.
    if (remove && s->state == TweenState::Completed && s->sequence == kNoSequence) {
        t->markDead(*s);
        // Inside the tween's own callback it is still listed, and `advance` frees it once `step`
        // returns.
        if (!s->listed) t->release(_index);
    }
    return *this;
}

bool TweenHandle::alive() const {
    Tweens* t = _owner.get();
    return t && t->live(*this);
}

bool TweenHandle::complete() const {
    Tweens* t = _owner.get();
    Tweens::Slot* s = t ? t->live(*this) : nullptr;
    // With removal on completion left on, this is true only during the final callbacks; afterwards
    // the handle is stale and it reads false.
    return s && s->state == TweenState::Completed;
}

void TweenHandle::kill() const {
    Tweens* t = _owner.get();
    Tweens::Slot* s = t ? t->live(*this) : nullptr;
    if (!s) return;
    t->markDead(*s);
    // A sequence member is only marked here; its sequence notices on its next advance and then
    // frees all members.
    if (!s->listed && s->sequence == kNoSequence) t->release(_index);
}

void TweenHandle::restart() const {
    Tweens* t = _owner.get();
    Tweens::Slot* s = t ? t->live(*this) : nullptr;
    if (!s || s->state != TweenState::Completed || s->sequence != kNoSequence) return;
    // Running rather than Pending, so `from` is not read again and the replay starts from the
    // original value.
    s->state = TweenState::Running;
    s->elapsed = 0.0;
    s->loopsDone = 0;
    // A restart from the tween's own completion callback finds it still listed; a second entry
    // would step it twice per frame.
    if (!s->listed) {
        s->listed = true;
        t->_running.push_back(_index);
    }
}

SequenceHandle& SequenceHandle::append(TweenHandle tween) {
    if (Tweens* t = _owner.get()) t->enroll(*this, tween, true);
    return *this;
}

SequenceHandle& SequenceHandle::join(TweenHandle tween) {
    if (Tweens* t = _owner.get()) t->enroll(*this, tween, false);
    return *this;
}

SequenceHandle& SequenceHandle::onComplete(std::function<void()> callback) {
    if (Tweens* t = _owner.get())
        if (auto* q = t->live(*this)) q->onComplete = std::move(callback);
    return *this;
}

bool SequenceHandle::alive() const {
    Tweens* t = _owner.get();
    return t && t->live(*this);
}

void SequenceHandle::kill() const {
    Tweens* t = _owner.get();
    if (t && t->live(*this)) t->killSequence(_index);
}

} // namespace pw
