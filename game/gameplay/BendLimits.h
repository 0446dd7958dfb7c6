#pragma once
// Bend limits of a limb chain: how far each bone may turn against the bone before it (the first
// bone against the chain's root) from its start shape, measured about one axis of root space (a
// hinge, as the rig's knees and elbows are). The solver hands its solved joints over once, after its
// passes and its pole; a chain inside its limits is left exactly as it is. One outside is first
// offered the mirror bend across the line of its neighbours (the other way to the same end), then
// clamped and pulled towards the target again one bone at a time without leaving its limits; a
// two-bone limb instead takes the nearest place its ranges allow in one step, worked out in closed form.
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
    /// Whether a bone may take a turn: bones past the ranges are free.
    bool Allowed(std::size_t bone, Turn relative) const;
    bool BothInside(Turn first, Turn second) const;
    /// The in-plane turn of a bone pointing along d, against its start direction, unnormalised.
    Turn TurnOf(std::size_t bone, pw::Vec3 d) const;
    /// A bone's unit direction at an in-plane turn against its start direction.
    pw::Vec3 Direction(std::size_t bone, Turn absolute) const;
    /// Works out _twoBones for these lengths, unless it holds them already.
    void ShapeTwoBones(std::span<const float> lengths);
    /// Apply for a two-bone chain.
    bool ApplyTwoBones(std::span<pw::Vec3> joints, std::span<const float> lengths, pw::Vec3 target);
    /// A two-bone chain: the turns inside both ranges that bring its end nearest the target; the
    /// solved turns break near ties.
    void ReachWithTwoBones(std::span<pw::Vec3> joints, std::span<const float> lengths, pw::Vec3 target,
                           Turn solvedShoulder, Turn solvedForearm);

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
    /// An elbow's turn, the limb it makes (in-plane, shoulder unturned), its length, and whether the
    /// elbow's range takes the turn.
    struct Bent {
        Turn elbow;
        Turn limb;
        float length = 0.0f;
        bool allowed = false;
    };
    /// A shoulder's turn and the upper bone and the forearm (unbent) it swings them to, in-plane.
    struct Swung {
        Turn shoulder;
        Turn upper;
        Turn lower;
    };
    /// A two-bone chain's figures that hang on its lengths alone; the lengths are its key.
    struct TwoBoneShape {
        bool known = false;
        float upperBone = 0.0f, lowerBone = 0.0f;
        float lowerLength = 0.0f, upperSquared = 0.0f, lowerSquared = 0.0f, product = 0.0f, tie = 0.0f;
        Turn upper, lower, straight;
        Bent stretched, folded, elbowLow, elbowHigh;
        /// The longest and the shortest limb the elbow's range allows.
        Bent longest, shortest;
        Swung shoulderLow, shoulderHigh;
        bool elbowEnds = false, shoulderEnds = false;
    };
    TwoBoneShape _twoBones;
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
