#include "game/gameplay/BendLimits.h"

#include <algorithm>
#include <cmath>

namespace GameAssets::Scripts::GamePlay {

using pw::Vec3;

namespace {

constexpr float DEGREES = 57.29577951308232f;

/// The sine of a hundredth of a degree.
constexpr float STILL_SINE = 1.75e-4f;

using Turn = BendLimits::Turn;

Turn Times(Turn a, Turn b) { return Turn{a.c * b.c - a.s * b.s, a.c * b.s + a.s * b.c}; }

Turn Conjugate(Turn a) { return Turn{a.c, -a.s}; }

// A direction of no length turns nowhere.
Turn Unit(Turn a) {
    const float length = std::sqrt(a.c * a.c + a.s * a.s);
    return length > 1e-12f ? Turn{a.c / length, a.s / length} : Turn{};
}

float Wrap(float degrees) {
    while (degrees > 180.0f) degrees -= 360.0f;
    while (degrees <= -180.0f) degrees += 360.0f;
    return degrees;
}

} // namespace

void BendLimits::Prepare(std::span<const BendRange> ranges, Vec3 axis, std::span<const Vec3> startDirections) {
    _ranges.assign(ranges.begin(), ranges.end());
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
[[gnu::always_inline]] inline BendLimits::Turn BendLimits::AbsoluteTurn(std::span<const Vec3> joints, std::size_t bone) const {
    const Vec3 d = joints[bone + 1] - joints[bone];
    const float c = Vec3::dot(d, _u), s = Vec3::dot(d, _v);
    const Turn& a = _start[bone];
    return Turn{c * a.c + s * a.s, s * a.c - c * a.s};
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
    return arc == Arc::Narrow ? afterLow && beforeHigh : afterLow || beforeHigh;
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

// Turns are unit complex numbers about the axis: composing them multiplies, so the chain is laid
// out and turned without an angle or a trigonometric call.
[[gnu::always_inline]] inline void BendLimits::Place(std::span<Vec3> joints, std::span<const float> lengths, std::size_t from) {
    Turn absolute{};
    for (std::size_t i = 0; i < from; ++i) absolute = Times(absolute, _turns[i]);
    for (std::size_t i = from; i < _start.size(); ++i) {
        absolute = Times(absolute, _turns[i]);
        const Turn d = Times(_start[i], absolute);
        const float inPlane = _startInPlane[i];
        const Vec3 direction = (_u * d.c + _v * d.s) * inPlane + _axis * _startAxial[i];
        joints[i + 1] = joints[i] + direction * lengths[i];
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
