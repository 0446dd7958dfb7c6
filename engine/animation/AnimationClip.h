#pragma once
// A clip: keyframe tracks of local positions and rotations for bones named in a rig, over a length in
// seconds, played once or looping. Controllers share clips as assets; a clip never knows its rig, so
// the same clip poses any rig whose bones carry the names. Clip files are JSON:
//
//   {"name": "Talk", "length": 2, "looping": false,
//    "bones": [{"bone": "Head", "positions": [[0, 0, 1.6, 0], [1, 0, 1.7, 0]],
//               "rotations": [[0, 0, 0, 0], [1, 0, 30, 0]]}]}
//
// A position key is [time, x, y, z]; a rotation key is [time, Euler x, y, z in degrees] or
// [time, x, y, z, w]. Keys are in ascending time.

#include "engine/core/Asset.h"
#include "engine/core/Result.h"
#include "engine/core/JsonFwd.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pw {

struct PositionKey {
    /// Seconds from the clip's start.
    float time = 0.0f;
    Vec3 value{};
};

struct RotationKey {
    /// Seconds from the clip's start.
    float time = 0.0f;
    Quat value{};
};

struct BoneTrack {
    /// Name of the bone's object under the controller's object (or that object itself).
    std::string bone;
    std::vector<PositionKey> positions;
    std::vector<RotationKey> rotations;
};

class AnimationClip final : public Asset {
public:
    /// Reads a clip file; the error names `source` and the field at fault.
    static Result<std::shared_ptr<AnimationClip>> fromJson(const Json& json, const std::string& source);

    /// The local position of the track at `time` seconds (clamped to its keys); none without keys.
    static std::optional<Vec3> samplePosition(const BoneTrack& track, float time);
    static std::optional<Quat> sampleRotation(const BoneTrack& track, float time);

    /// Seconds of one pass, more than 0.
    float length = 1.0f;
    /// Whether the clip starts again after each pass; a clip that does not holds its last pose.
    bool looping = false;
    std::vector<BoneTrack> tracks;
};

} // namespace pw
