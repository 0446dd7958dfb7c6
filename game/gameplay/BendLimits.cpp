#include "game/gameplay/BendLimits.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace GameAssets::Scripts::GamePlay {

using pw::Vec3;

namespace {

constexpr float DEGREES = 57.29577951308232f;

/// The sine of a hundredth of a degree.
constexpr float STILL_SINE = 1.75e-4f;

using Turn = BendLimits::Turn;

Turn Times(Turn a, Turn b) { return Turn{a.c * b.c - a.s * b.s, a.c * b.s + a.s * b.c}; }

Turn Conjugate(Turn a) { return Turn{a.c, -a.s}; }

float Norm(Turn a) { return a.c * a.c + a.s * a.s; }

// A direction of no length turns nowhere.
Turn Unit(Turn a) {
    const float length = std::sqrt(a.c * a.c + a.s * a.s);
    return length > 1e-12f ? Turn{a.c / length, a.s / length} : Turn{};
}

Turn Plus(Turn a, Turn b) { return Turn{a.c + b.c, a.s + b.s}; }

Turn Minus(Turn a, Turn b) { return Turn{a.c - b.c, a.s - b.s}; }

Turn Scaled(Turn a, float k) { return Turn{a.c * k, a.s * k}; }

float Dot(Turn a, Turn b) { return a.c * b.c + a.s * b.s; }

float Wrap(float degrees) {
    while (degrees > 180.0f) degrees -= 360.0f;
    while (degrees <= -180.0f) degrees += 360.0f;
    return degrees;
}

} // namespace

void BendLimits::Prepare(std::span<const BendRange> ranges, Vec3 axis, std::span<const Vec3> startDirections) {
    _ranges.assign(ranges.begin(), ranges.end());
    _twoBones.known = false;
    const std::size_t bones = startDirections.empty() ? 0 : startDirections.size() - 1;
    if (_ranges.size() > bones) _ranges.resize(bones);
    const float length = axis.length();
    _axis = length > 1e-5f ? axis * (1.0f / length) : Vec3{0.0f, 0.0f, 1.0f};
    const Vec3 pick = std::abs(_axis.y) < 0.9f ? Vec3{0.0f, 1.0f, 0.0f} : Vec3{1.0f, 0.0f, 0.0f};
    _u = Vec3::cross(pick, _axis).normalized();
    _v = Vec3::cross(_axis, _u);
    _start.assign(bones, Turn{});
    _startAxial.assign(bones, 0.0f);
    _startInPlane.assign(bones, 1.0f);
    for (std::size_t i = 0; i < bones; ++i) {
        const Vec3 d = startDirections[i];
        const float c = Vec3::dot(d, _u), s = Vec3::dot(d, _v), in = std::sqrt(c * c + s * s);
        if (in > 1e-6f) _start[i] = Turn{c / in, s / in};
        const float all = d.length();
        _startAxial[i] = all > 1e-6f ? Vec3::dot(d, _axis) / all : 0.0f;
        _startInPlane[i] = std::sqrt(std::max(0.0f, 1.0f - _startAxial[i] * _startAxial[i]));
    }
    _low.assign(_ranges.size(), Turn{});
    _high.assign(_ranges.size(), Turn{});
    _arcs.assign(_ranges.size(), Arc::Full);
    for (std::size_t i = 0; i < _ranges.size(); ++i) {
        const float span = _ranges[i].max - _ranges[i].min;
        _arcs[i] = span >= 360.0f ? Arc::Full : span <= 180.0f ? Arc::Narrow : Arc::Wide;
        _low[i] = Turn{std::cos(_ranges[i].min / DEGREES), std::sin(_ranges[i].min / DEGREES)};
        _high[i] = Turn{std::cos(_ranges[i].max / DEGREES), std::sin(_ranges[i].max / DEGREES)};
    }
    _turns.assign(bones, Turn{});
    _absolute.assign(bones, Turn{});
}

// The bone's in-plane direction against its start one, as an unnormalised turn.
[[gnu::always_inline]] inline BendLimits::Turn BendLimits::TurnOf(std::size_t bone, Vec3 d) const {
    const float c = Vec3::dot(d, _u), s = Vec3::dot(d, _v);
    const Turn& a = _start[bone];
    return Turn{c * a.c + s * a.s, s * a.c - c * a.s};
}

// A bone's direction from its in-plane turn against its start direction: the start's part along the
// axis kept.
[[gnu::always_inline]] inline Vec3 BendLimits::Direction(std::size_t bone, Turn absolute) const {
    const Turn d = Times(_start[bone], absolute);
    return (_u * d.c + _v * d.s) * _startInPlane[bone] + _axis * _startAxial[bone];
}

[[gnu::always_inline]] inline BendLimits::Turn BendLimits::AbsoluteTurn(std::span<const Vec3> joints, std::size_t bone) const {
    return TurnOf(bone, joints[bone + 1] - joints[bone]);
}

// Inside when the turn lies on the arc from min anticlockwise to max: told by two cross products
// against the arc's ends, no angle needed.
[[gnu::always_inline]] inline bool BendLimits::Inside(std::size_t bone, Turn r) const {
    const Arc arc = _arcs[bone];
    if (arc == Arc::Full) return true;
    const Turn& lo = _low[bone];
    const Turn& hi = _high[bone];
    const bool afterLow = lo.c * r.s - lo.s * r.c >= 0.0f;
    const bool beforeHigh = r.c * hi.s - r.s * hi.c >= 0.0f;
    // Bitwise: the sides of a random turn are a coin toss, a branch on each would mostly be mispredicted.
    return arc == Arc::Narrow ? (afterLow & beforeHigh) : (afterLow | beforeHigh);
}


void BendLimits::Bends(std::span<const Vec3> joints, std::span<float> out) const {
    float parent = 0.0f;
    const std::size_t bones = std::min(out.size(), _start.size());
    for (std::size_t i = 0; i < bones; ++i) {
        const Turn t = AbsoluteTurn(joints, i);
        const float absolute = std::atan2(t.s, t.c) * DEGREES;
        out[i] = Wrap(absolute - parent);
        parent = absolute;
    }
}


// Outside its range a turn goes to the nearer end of the range, the short way round: the end whose
// direction is closer (the larger dot product).
[[gnu::always_inline]] inline BendLimits::Turn BendLimits::Clamp(std::size_t bone, Turn r) const {
    if (bone >= _ranges.size() || Inside(bone, r)) return r;
    const Turn& lo = _low[bone];
    const Turn& hi = _high[bone];
    return lo.c * r.c + lo.s * r.s >= hi.c * r.c + hi.s * r.s ? lo : hi;
}

[[gnu::always_inline]] inline bool BendLimits::Allowed(std::size_t bone, Turn r) const {
    return bone >= _ranges.size() || Inside(bone, r);
}

// Both bones of a two-bone chain inside, from their in-plane turns: the same test as the general
// check, the first bone against the root's turn of none.
[[gnu::always_inline]] inline bool BendLimits::BothInside(Turn first, Turn second) const {
    return Allowed(0, Times(first, Conjugate(Turn{}))) && Allowed(1, Times(second, Conjugate(first)));
}

// A two-bone limb outside its ranges: the mirror bend first, then the nearest place both ranges
// allow, in one step. The elbow's other way to the same end is what the general path tries first
// too, with the same figures, so a limb the mirror mends lands where it always did.
bool BendLimits::ApplyTwoBones(std::span<Vec3> joints, std::span<const float> lengths, Vec3 target) {
    const Turn shoulder = AbsoluteTurn(joints, 0), forearm = AbsoluteTurn(joints, 1);
    if (BothInside(shoulder, forearm)) return false;
    ShapeTwoBones(lengths);
    const Vec3 a = joints[0];
    const Vec3 line = joints[2] - a;
    const float lengthSquared = line.sqrLength();
    // A target out of reach left the limb straight, and a straight limb is its own mirror.
    const float reach = lengths[0] + lengths[1];
    const bool straight = (target - a).sqrLength() >= reach * reach;
    if (!straight && lengthSquared > 1e-12f) {
        const Vec3 offset = joints[1] - a;
        const Vec3 mirrored = a + line * (2.0f * Vec3::dot(offset, line) / lengthSquared) - offset;
        if (BothInside(TurnOf(0, mirrored - a), TurnOf(1, joints[2] - mirrored))) {
            joints[1] = mirrored;
            return true;
        }
    }
    ReachWithTwoBones(joints, lengths, target, shoulder, forearm);
    return true;
}

// The figures of a two-bone limb that hang on its lengths and ranges alone, kept from one solve to
// the next: each bone's in-plane extent, the elbow's straight and folded turns, and the limb and the
// forearm at each end of a range.
void BendLimits::ShapeTwoBones(std::span<const float> lengths) {
    TwoBoneShape& k = _twoBones;
    if (k.known && k.upperBone == lengths[0] && k.lowerBone == lengths[1]) return;
    k.known = true;
    k.upperBone = lengths[0];
    k.lowerBone = lengths[1];
    k.lowerLength = lengths[1] * _startInPlane[1];
    const float upperLength = lengths[0] * _startInPlane[0];
    k.upperSquared = upperLength * upperLength;
    k.lowerSquared = k.lowerLength * k.lowerLength;
    k.product = 2.0f * upperLength * k.lowerLength;
    k.upper = Scaled(_start[0], upperLength);
    k.lower = Scaled(_start[1], k.lowerLength);
    const float reach = upperLength + k.lowerLength;
    k.tie = 1e-6f * reach * reach;
    k.straight = Times(_start[0], Conjugate(_start[1]));
    const auto limb = [&](Turn elbow) {
        const Turn whole = Plus(k.upper, Times(k.lower, elbow));
        return Bent{elbow, whole, std::sqrt(Norm(whole)), Allowed(1, elbow)};
    };
    k.stretched = limb(k.straight);
    k.folded = limb(Scaled(k.straight, -1.0f));
    k.elbowEnds = _ranges.size() > 1 && _arcs[1] != Arc::Full;
    if (k.elbowEnds) {
        k.elbowLow = limb(_low[1]);
        k.elbowHigh = limb(_high[1]);
    }
    // The longest and the shortest limb the elbow's range allows: at full stretch and full fold when
    // the range takes them, else at its end nearer to them.
    k.longest = k.stretched;
    k.shortest = k.folded;
    if (k.elbowEnds) {
        const bool lowLonger = k.elbowLow.length >= k.elbowHigh.length;
        if (!k.stretched.allowed) k.longest = lowLonger ? k.elbowLow : k.elbowHigh;
        if (!k.folded.allowed) k.shortest = lowLonger ? k.elbowHigh : k.elbowLow;
    }
    k.shoulderEnds = !_ranges.empty() && _arcs[0] != Arc::Full;
    if (k.shoulderEnds) {
        k.shoulderLow = {_low[0], Times(_low[0], k.upper), Times(_low[0], k.lower)};
        k.shoulderHigh = {_high[0], Times(_high[0], k.upper), Times(_high[0], k.lower)};
    }
}

// Across the axis the limb's end lies at shoulder * (upper + lower * elbow): the shoulder's turn swings
// the whole limb, the elbow's sets how far it reaches (each bone's part along the axis stays as it
// started). At the nearest end place inside both ranges either the shoulder is free, and then it
// points the limb at the target while the elbow gives the reach nearest the target's distance (the
// reach itself, full stretch beyond it, full fold inside it, or an end of the elbow's range), or the
// shoulder stands at an end of its range, and then the elbow points the forearm at the target as far
// as its range lets it. Each of those is a pose inside the ranges; the nearest wins, and of poses as
// near as each other the one closer to the solved pose, so that the limb does not flip between drag
// steps. Turns stay unnormalised until the winner is known: a miss needs only a length, and the
// closeness (which needs unit turns) is worked out only for near ties.
void BendLimits::ReachWithTwoBones(std::span<Vec3> joints, std::span<const float> lengths, Vec3 target,
                                   Turn solvedShoulder, Turn solvedForearm) {
    const TwoBoneShape& k = _twoBones;
    const Vec3 offset = target - joints[0];
    const Turn goal{Vec3::dot(offset, _u), Vec3::dot(offset, _v)};
    const float goalSquared = Norm(goal);
    const float goalLength = std::sqrt(goalSquared);

    // A pose's turns, whether each is a unit turn already, and its miss squared.
    struct Pose {
        Turn shoulder, elbow;
        bool unitShoulder = false, unitElbow = false;
        float miss = std::numeric_limits<float>::infinity();
    };
    Pose best;
    Turn solvedUnitShoulder{}, solvedUnitElbow{};
    bool solvedKnown = false, bestClosenessKnown = false;
    float bestCloseness = 0.0f;
    const auto closeness = [&](Turn shoulder, Turn elbow) __attribute__((always_inline)) {
        if (!solvedKnown) {
            solvedUnitShoulder = Unit(solvedShoulder);
            solvedUnitElbow = Times(Unit(solvedForearm), Conjugate(solvedUnitShoulder));
            solvedKnown = true;
        }
        return Dot(Unit(shoulder), solvedUnitShoulder) + Dot(Unit(elbow), solvedUnitElbow);
    };
    const auto consider = [&](const Pose& pose) __attribute__((always_inline)) {
        if (pose.miss > best.miss + k.tie) return;
        if (pose.miss >= best.miss - k.tie) {
            if (!bestClosenessKnown) bestCloseness = closeness(best.shoulder, best.elbow);
            bestClosenessKnown = true;
            const float near = closeness(pose.shoulder, pose.elbow);
            if (near <= bestCloseness) return;
            const float miss = std::min(pose.miss, best.miss);
            best = pose;
            best.miss = miss;
            bestCloseness = near;
            return;
        }
        best = pose;
        bestClosenessKnown = false;
    };
    const auto square = [](float x) { return x * x; };
    const auto withElbow = [&](const Bent& bent) __attribute__((always_inline)) {
        if (!bent.allowed) return;
        const Turn shoulder = Times(goal, Conjugate(bent.limb));
        if (Allowed(0, shoulder)) {
            consider(Pose{shoulder, bent.elbow, false, true, square(bent.length - goalLength)});
        } else {
            const Turn end = Clamp(0, shoulder);
            consider(Pose{end, bent.elbow, true, true, Norm(Minus(Times(end, bent.limb), goal))});
        }
    };
    const auto withShoulder = [&](const Swung& swung) __attribute__((always_inline)) {
        const Turn toGoal = Minus(goal, swung.upper);
        const Turn elbow = Times(toGoal, Conjugate(swung.lower));
        if (Allowed(1, elbow)) {
            consider(Pose{swung.shoulder, elbow, true, false, square(std::sqrt(Norm(toGoal)) - k.lowerLength)});
        } else {
            const Turn end = Clamp(1, elbow);
            consider(Pose{swung.shoulder, end, true, true, Norm(Minus(toGoal, Times(swung.lower, end)))});
        }
    };

    // The elbow's turns at exact reach: the limb then reaches the goal's distance, so it misses by nothing.
    // No pose misses by less than the goal's distance from the nearest length the elbow's range
    // gives the limb: a pose with the shoulder free at that length is the nearest one, and the
    // poses at the shoulder's ends need no look.
    const float c = k.product > 1e-12f ? (goalSquared - k.upperSquared - k.lowerSquared) / k.product : 0.0f;
    float bound = 0.0f;
    if (k.product > 1e-12f && c >= -1.0f && c <= 1.0f) {
        const float s = std::sqrt(1.0f - c * c);
        for (const Turn elbow : {Times(Turn{c, s}, k.straight), Times(Turn{c, -s}, k.straight)}) {
            withElbow(Bent{elbow, Plus(k.upper, Times(k.lower, elbow)), goalLength, Allowed(1, elbow)});
        }
    } else if (!(c < 1.0f)) {
        withElbow(k.longest);
        bound = square(goalLength - k.longest.length);
    } else {
        withElbow(k.shortest);
        bound = square(k.shortest.length - goalLength);
    }
    if (!(best.miss <= bound + k.tie)) {
        if (k.shoulderEnds) {
            withShoulder(k.shoulderLow);
            withShoulder(k.shoulderHigh);
        }
        if (k.elbowEnds) {
            withElbow(k.elbowLow);
            withElbow(k.elbowHigh);
        }
    }
    const Turn first = best.unitShoulder ? best.shoulder : Unit(best.shoulder);
    const Turn second = Times(first, best.unitElbow ? best.elbow : Unit(best.elbow));
    joints[1] = joints[0] + Direction(0, first) * lengths[0];
    joints[2] = joints[1] + Direction(1, second) * lengths[1];
}

// Turns are unit complex numbers about the axis: composing them multiplies, so the chain is laid
// out and turned without an angle or a trigonometric call.
[[gnu::always_inline]] inline void BendLimits::Place(std::span<Vec3> joints, std::span<const float> lengths, std::size_t from) {
    Turn absolute{};
    for (std::size_t i = 0; i < from; ++i) absolute = Times(absolute, _turns[i]);
    for (std::size_t i = from; i < _start.size(); ++i) {
        absolute = Times(absolute, _turns[i]);
        joints[i + 1] = joints[i] + Direction(i, absolute) * lengths[i];
    }
}

// Which bones lie outside, from the bones' turns in `_absolute`: the sign tests need no unit turns,
// a turn against an unnormalised parent keeps its side.
[[gnu::always_inline]] inline bool BendLimits::Outside(std::size_t bone) const {
    if (bone >= _ranges.size()) return false;
    const Turn t = _absolute[bone];
    const Turn parent = bone > 0 ? _absolute[bone - 1] : Turn{};
    return !Inside(bone, Times(t, Conjugate(parent)));
}

int BendLimits::CountOutside(std::size_t from, std::size_t to) const {
    int count = 0;
    for (std::size_t b = from; b <= to && b < _start.size(); ++b) count += Outside(b) ? 1 : 0;
    return count;
}

// The inner joint turned half a turn about the line of its neighbours: the same end, the bend the
// other way. Kept when it leaves fewer of the bones around it outside their ranges.
void BendLimits::TryMirror(std::span<Vec3> joints, std::size_t joint) {
    const std::size_t before = joint - 1;
    const int outside = CountOutside(before, joint + 1);
    if (outside == 0) return;
    const Vec3 a = joints[before];
    const Vec3 line = joints[joint + 1] - a;
    const float lengthSquared = line.sqrLength();
    if (!(lengthSquared > 1e-12f)) return;
    const Vec3 was = joints[joint];
    const Turn wasBefore = _absolute[before], wasJoint = _absolute[joint];
    const Vec3 offset = was - a;
    joints[joint] = a + line * (2.0f * Vec3::dot(offset, line) / lengthSquared) - offset;
    _absolute[before] = AbsoluteTurn(joints, before);
    _absolute[joint] = AbsoluteTurn(joints, joint);
    if (CountOutside(before, joint + 1) < outside) return;
    joints[joint] = was;
    _absolute[before] = wasBefore;
    _absolute[joint] = wasJoint;
}

bool BendLimits::Apply(std::span<Vec3> joints, std::span<const float> lengths, Vec3 target, int iterations, float delta) {
    if (_ranges.empty() || joints.size() != _start.size() + 1 || lengths.size() < _start.size()) return false;
    if (_start.size() == 2 && iterations > 0) return ApplyTwoBones(joints, lengths, target);
    // The common case first: every bone inside, told in one pass.
    bool outside = false;
    Turn parent{};
    for (std::size_t i = 0; i < _start.size(); ++i) {
        const Turn t = AbsoluteTurn(joints, i);
        _absolute[i] = t;
        if (i < _ranges.size() && !outside) outside = !Inside(i, Times(t, Conjugate(parent)));
        parent = t;
    }
    if (!outside) return false;
    for (std::size_t j = 1; j + 1 < joints.size(); ++j) TryMirror(joints, j);
    if (CountOutside(0, _ranges.size() - 1) == 0) return true;

    // Clamped, then pulled back towards the target bone by bone from the end (each turn clamped),
    // for at most as many rounds as the solver's passes, and no longer once a round turns nothing.
    parent = Turn{};
    for (std::size_t i = 0; i < _start.size(); ++i) {
        const Turn t = Unit(_absolute[i]);
        _turns[i] = Clamp(i, Times(t, Conjugate(parent)));
        parent = t;
    }
    Place(joints, lengths, 0);
    const std::size_t last = joints.size() - 1;
    const float stopSquared = delta * delta;
    for (int round = 0; round < iterations; ++round) {
        if ((joints[last] - target).sqrLength() < stopSquared) break;
        bool moved = false;
        for (std::size_t b = _start.size(); b-- > 0;) {
            const Vec3 e = joints[last] - joints[b];
            const Vec3 t = target - joints[b];
            const Turn from{Vec3::dot(e, _u), Vec3::dot(e, _v)};
            const Turn to{Vec3::dot(t, _u), Vec3::dot(t, _v)};
            const Turn turn = Unit(Times(to, Conjugate(from)));
            // A turn under a hundredth of a degree is no turn: a chain held at its limits stops here.
            if (std::abs(turn.s) < STILL_SINE && turn.c > 0.0f) continue;
            const Turn wanted = Clamp(b, Unit(Times(_turns[b], turn)));
            if (wanted.c == _turns[b].c && wanted.s == _turns[b].s) continue;
            _turns[b] = wanted;
            moved = true;
            Place(joints, lengths, b);
        }
        if (!moved) break;
    }
    return true;
}

} // namespace GameAssets::Scripts::GamePlay
