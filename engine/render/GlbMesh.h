#pragma once
// A mesh read from a binary glTF 2.0 file (.glb): the first mesh's triangles, its vertex lists and
// the first skin's inverse bind matrices, still unchecked against each other. The file's
// right-handed frame is mirrored in z into the engine's, which turns the triangles' winding round.

#include "engine/core/Result.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pw {

struct GlbMesh {
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<std::uint32_t> indices;
    /// Four per vertex when skinned (unused slots weigh 0), else empty.
    std::vector<std::array<int, 4>> boneIndices;
    std::vector<std::array<float, 4>> boneWeights;
    std::vector<Mat4> bindPoses;

    /// Begins the error of a file the loader cannot read at all; other errors read "member: what".
    static constexpr std::string_view UNREADABLE = "not a readable binary glTF file";

    /// "what went wrong" on a file that is not a readable .glb of triangles.
    static Result<GlbMesh> read(std::string_view bytes);
};

} // namespace pw
