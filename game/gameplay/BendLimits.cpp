#include "game/gameplay/BendLimits.h"

#include <algorithm>
#include <cmath>

namespace GameAssets::Scripts::GamePlay {

using pw::Vec3;

namespace {

constexpr float DEGREES = 57.29577951308232f;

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
    for (std::size_t i = 0; i < bones; ++i) {
        const Vec3 d = startDirections[i];
        const float c = Vec3::dot(d, _u), s = Vec3::dot(d, _v), in = std::sqrt(c * c + s * s);
        if (in > 1e-6f) _start[i] = Turn{c / in, s / in};
        const float all = d.length();
        _startAxial[i] = all > 1e-6f ? Vec3::dot(d, _axis) / all : 0.0f;
    }
    _low.assign(_ranges.size(), Turn{});
    _high.assign(_ranges.size(), Turn{});
    for (std::size_t i = 0; i < _ranges.size(); ++i) {
        _low[i] = Turn{std::cos(_ranges[i].min / DEGREES), std::sin(_ranges[i].min / DEGREES)};
        _high[i] = Turn{std::cos(_ranges[i].max / DEGREES), std::sin(_ranges[i].max / DEGREES)};
    }
    _angles.assign(bones, 0.0f);
}

// The bone's in-plane direction against its start one, as an unnormalised turn.
BendLimits::Turn BendLimits::AbsoluteTurn(std::span<const Vec3> joints, std::size_t bone) const {
    const Vec3 d = joints[bone + 1] - joints[bone];
    const float c = Vec3::dot(d, _u), s = Vec3::dot(d, _v);
    const Turn& a = _start[bone];
    return Turn{c * a.c + s * a.s, s * a.c - c * a.s};
}

// Inside when the turn lies on the arc from min anticlockwise to max: told by two cross products
// against the arc's ends, no angle needed.
bool BendLimits::Inside(std::size_t bone, Turn r) const {
    const BendRange& range = _ranges[bone];
    if (range.max - range.min >= 360.0f) return true;
    const Turn& lo = _low[bone];
    const Turn& hi = _high[bone];
    const bool afterLow = lo.c * r.s - lo.s * r.c >= 0.0f;
    const bool beforeHigh = r.c * hi.s - r.s * hi.c >= 0.0f;
    return range.max - range.min <= 180.0f ? afterLow && beforeHigh : afterLow || beforeHigh;
}

bool BendLimits::AnyOutside(std::span<const Vec3> joints) const {
    Turn parent{};
    for (std::size_t i = 0; i < _ranges.size(); ++i) {
        const Turn t = AbsoluteTurn(joints, i);
        const Turn relative{t.c * parent.c + t.s * parent.s, t.s * parent.c - t.c * parent.s};
        if (!Inside(i, relative)) return true;
        const float length = std::sqrt(t.c * t.c + t.s * t.s);
        if (length > 1e-9f) parent = Turn{t.c / length, t.s / length};
    }
    return false;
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

// The inner joint turned half a turn about the line of its neighbours: the same end, the bend the
// other way. Kept when it leaves fewer bones outside their ranges.
void BendLimits::TryMirror(std::span<Vec3> joints, std::size_t joint) const {
    const auto outside = [this, &joints](std::size_t bone) {
        if (bone >= _ranges.size()) return 0;
        Turn parent{};
        if (bone > 0) {
            const Turn p = AbsoluteTurn(joints, bone - 1);
            const float length = std::sqrt(p.c * p.c + p.s * p.s);
            if (length > 1e-9f) parent = Turn{p.c / length, p.s / length};
        }
        const Turn t = AbsoluteTurn(joints, bone);
        return Inside(bone, Turn{t.c * parent.c + t.s * parent.s, t.s * parent.c - t.c * parent.s}) ? 0 : 1;
    };
    const auto around = [&](std::size_t j) {
        int count = 0;
        for (std::size_t b = j - 1; b <= j + 1 && b < _start.size(); ++b) count += outside(b);
        return count;
    };
    const int before = around(joint);
    if (before == 0) return;
    const Vec3 a = joints[joint - 1];
    const Vec3 line = joints[joint + 1] - a;
    const float lengthSquared = line.sqrLength();
    if (!(lengthSquared > 1e-12f)) return;
    const Vec3 was = joints[joint];
    const Vec3 offset = was - a;
    const Vec3 along = line * (Vec3::dot(offset, line) / lengthSquared);
    joints[joint] = a + along * 2.0f - offset;
    if (around(joint) >= before) joints[joint] = was;
}

float BendLimits::ClampDegrees(std::size_t bone, float degrees) const {
    if (bone >= _ranges.size()) return degrees;
    const BendRange& range = _ranges[bone];
    if (degrees >= range.min && degrees <= range.max) return degrees;
    // Outside: the nearer end the short way round.
    const float toLow = std::abs(Wrap(degrees - range.min));
    const float toHigh = std::abs(Wrap(degrees - range.max));
    return toLow <= toHigh ? range.min : range.max;
}

void BendLimits::Place(std::span<Vec3> joints, std::span<const float> lengths, std::size_t from) {
    float absolute = 0.0f;
    for (std::size_t i = 0; i < from; ++i) absolute += _angles[i];
    for (std::size_t i = from; i < _start.size(); ++i) {
        absolute += _angles[i];
        const float c = std::cos(absolute / DEGREES), s = std::sin(absolute / DEGREES);
        const Turn& a = _start[i];
        const float inPlane = std::sqrt(std::max(0.0f, 1.0f - _startAxial[i] * _startAxial[i]));
        const Vec3 direction = (_u * (a.c * c - a.s * s) + _v * (a.s * c + a.c * s)) * inPlane + _axis * _startAxial[i];
        joints[i + 1] = joints[i] + direction * lengths[i];
    }
}

bool BendLimits::Apply(std::span<Vec3> joints, std::span<const float> lengths, Vec3 target, int iterations, float delta) {
    if (_ranges.empty() || joints.size() != _start.size() + 1 || lengths.size() < _start.size()) return false;
    if (!AnyOutside(joints)) return false;
    for (std::size_t j = 1; j + 1 < joints.size(); ++j) TryMirror(joints, j);
    if (!AnyOutside(joints)) return true;

    // Clamped, then pulled back towards the target bone by bone from the end (each turn clamped),
    // as many rounds as the solver's passes.
    Bends(joints, _angles);
    for (std::size_t i = 0; i < _angles.size(); ++i) _angles[i] = ClampDegrees(i, _angles[i]);
    Place(joints, lengths, 0);
    const std::size_t last = joints.size() - 1;
    const float stopSquared = delta * delta;
    for (int round = 0; round < iterations; ++round) {
        if ((joints[last] - target).sqrLength() < stopSquared) break;
        for (std::size_t b = _start.size(); b-- > 0;) {
            const Vec3 e = joints[last] - joints[b];
            const Vec3 t = target - joints[b];
            const float ec = Vec3::dot(e, _u), es = Vec3::dot(e, _v), tc = Vec3::dot(t, _u), ts = Vec3::dot(t, _v);
            const float turn = std::atan2(ec * ts - es * tc, ec * tc + es * ts) * DEGREES;
            const float wanted = ClampDegrees(b, Wrap(_angles[b] + turn));
            if (wanted == _angles[b]) continue;
            _angles[b] = wanted;
            Place(joints, lengths, b);
        }
    }
    return true;
}

} // namespace GameAssets::Scripts::GamePlay
