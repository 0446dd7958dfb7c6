#pragma once
// Bend limits of a limb chain: how far each bone may turn against the bone before it (the first
// bone against the chain's root) from its start shape, measured about one axis of root space (a
// hinge, as the rig's knees and elbows are). The solver hands its solved joints over once, after its
// passes and its pole; a chain inside its limits is left exactly as it is. One outside is first
// offered the mirror bend across the line of its neighbours (the other way to the same end), then
// clamped and pulled towards the target again one bone at a time without leaving its limits.
// Written in scene files as {"min": degrees, "max": degrees} per bone from the chain's first one.

#include "engine/core/FieldCodec.h"
#include "engine/math/Vec3.h"

#include <span>
#include <vector>

namespace GameAssets::Scripts::GamePlay {

/// One bone's range: its turn against the bone before, from its start shape, in degrees.
struct BendRange {
    /// Degrees, -180..max: the farthest turn clockwise about the axis.
    float min = -180.0f;
    /// Degrees, min..180: the farthest turn anticlockwise about the axis.
    float max = 180.0f;
};

class BendLimits {
public:
    /// Takes the ranges (bone 0 first; bones past the list are free) and the hinge axis in root
    /// space, and the chain's start offsets from each joint to the next. Allocates; Apply does not.
    void Prepare(std::span<const BendRange> ranges, pw::Vec3 axis, std::span<const pw::Vec3> startDirections);
    bool Active() const { return !_ranges.empty(); }

    /// Brings the joints (joint 0 stays) inside the ranges; segment lengths as the solver measured
    /// them. Untouched, bit for bit, when every bone is already inside. True when something moved.
    bool Apply(std::span<pw::Vec3> joints, std::span<const float> lengths, pw::Vec3 target, int iterations, float delta);

    /// Each bone's turn against the one before, in degrees (-180..180], for the first
    /// min(bones, out.size()) bones.
    void Bends(std::span<const pw::Vec3> joints, std::span<float> out) const;

    /// An angle about the axis as its cosine and sine.
    struct Turn {
        float c = 1.0f;
        float s = 0.0f;
    };

private:
    bool Inside(std::size_t bone, Turn relative) const;
    Turn AbsoluteTurn(std::span<const pw::Vec3> joints, std::size_t bone) const;
    bool Outside(std::size_t bone) const;
    /// Bones from..to (inclusive, clipped to the chain) outside their ranges.
    int CountOutside(std::size_t from, std::size_t to) const;
    void TryMirror(std::span<pw::Vec3> joints, std::size_t joint);
    Turn Clamp(std::size_t bone, Turn relative) const;
    /// Lays the chain out from joint `from` on from the relative turns in `_turns`.
    void Place(std::span<pw::Vec3> joints, std::span<const float> lengths, std::size_t from);

    std::vector<BendRange> _ranges;
    pw::Vec3 _axis{0.0f, 0.0f, 1.0f};
    pw::Vec3 _u{1.0f, 0.0f, 0.0f};
    pw::Vec3 _v{0.0f, 1.0f, 0.0f};
    /// Per bone: the start direction's unit in-plane part, its axial part per unit length, and
    /// the range's ends as turns.
    std::vector<Turn> _start;
    std::vector<float> _startAxial;
    std::vector<float> _startInPlane;
    std::vector<Turn> _low, _high;
    /// Per bone: a whole turn (free), an arc of at most a half turn, or a wider one.
    enum class Arc : unsigned char { Full, Narrow, Wide };
    std::vector<Arc> _arcs;
    /// Working: each bone's turn against the one before while a chain is pulled back inside.
    std::vector<Turn> _turns;
    /// Working: each bone's in-plane turn from its start direction, unnormalised.
    std::vector<Turn> _absolute;
};

} // namespace GameAssets::Scripts::GamePlay

namespace pw {

template <>
struct FieldCodec<GameAssets::Scripts::GamePlay::BendRange> {
    static FieldError read(const Json& j, GameAssets::Scripts::GamePlay::BendRange& out, FieldContext& context) {
        using GameAssets::Scripts::GamePlay::BendRange;
        if (FieldError error = readRecord(j, out, context, recordField("min", &BendRange::min), recordField("max", &BendRange::max))) {
            return error;
        }
        if (!(out.min >= -180.0f && out.max <= 180.0f && out.min <= out.max)) {
            return FieldError("expected -180 <= min <= max <= 180 degrees");
        }
        return std::nullopt;
    }
};

} // namespace pw
