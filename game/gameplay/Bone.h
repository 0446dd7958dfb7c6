#pragma once
// One entry of a hips-mode chain: the bone the solver moves, and a target that nothing reads but
// the author may fill in. Written in scene files as {"bone": path, "target": path}.

#include "engine/core/FieldCodec.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace GameAssets::Scripts::GamePlay {

struct Bone {
    /// The joint of the chain.
    pw::Ref<pw::Transform> bone;
    /// Kept for the author; unused by the solver.
    pw::Ref<pw::Transform> target;
};

} // namespace GameAssets::Scripts::GamePlay

namespace pw {

template <>
struct FieldCodec<GameAssets::Scripts::GamePlay::Bone> {
    static FieldError read(const Json& j, GameAssets::Scripts::GamePlay::Bone& out, FieldContext& context) {
        using GameAssets::Scripts::GamePlay::Bone;
        return readRecord(j, out, context, recordField("bone", &Bone::bone), recordField("target", &Bone::target));
    }
};

} // namespace pw
