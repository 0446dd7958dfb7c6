#pragma once
// 4x4 float matrix, column-major like GL, for transforms, view and projection. Vectors are columns:
// m * v, and (a * b) applies b first. View and projection follow GL: viewFromPose mirrors the world's
// +z-forward onto eye-space -z, so perspective/orthographic map eye depth [near, far] to clip z [-w, w].

#include <array>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/math/Vec4.h"

namespace pw {

struct Mat4 {
public:
    /// Identity.
    Mat4();

    static Mat4 identity() { return Mat4{}; }
    static Mat4 fromColumnMajor(const float* sixteen);
    /// Translate * rotate * scale: scales first, then rotates, then moves.
    static Mat4 trs(Vec3 position, Quat rotation, Vec3 scale);
    /// GL-style projection of eye space (looking down -z); fovYDegrees is the full vertical angle.
    static Mat4 perspective(float fovYDegrees, float aspect, float nearClip, float farClip);
    /// GL-style box projection; halfHeight is half the visible height in world units.
    static Mat4 orthographic(float halfHeight, float aspect, float nearClip, float farClip);
    /// World to GL eye space for a camera at position with rotation: inverse(pose) followed by a z mirror.
    /// The mirror flips triangle winding, which the renderer has to account for when culling.
    static Mat4 viewFromPose(Vec3 position, Quat rotation);

    /// Homogeneous transform with the divide by w (a no-op for affine matrices); no divide when w is 0.
    Vec3 transformPoint(Vec3 p) const;
    /// Upper 3x3 only: directions ignore translation.
    Vec3 transformVector(Vec3 v) const;
    Vec4 multiplyPoint4(Vec4 v) const;
    /// General inverse; a singular matrix gives non-finite entries.
    Mat4 inverse() const;
    /// Inverse of a matrix whose last row is (0, 0, 0, 1); several times cheaper than inverse().
    Mat4 affineInverse() const;
    /// The inverse of trs(position, rotation, scale) built directly: scale^-1 * rotation^-1 * move^-1.
    /// The rotation must be unit length.
    static Mat4 inverseTrs(Vec3 position, Quat rotation, Vec3 scale);
    /// a * b for two matrices whose last rows are (0, 0, 0, 1), skipping the terms that are zero;
    /// the result equals operator* on such matrices.
    static Mat4 affineProduct(const Mat4& a, const Mat4& b);

    float at(int column, int row) const { return _m[static_cast<std::size_t>(column * 4 + row)]; }
    float& at(int column, int row) { return _m[static_cast<std::size_t>(column * 4 + row)]; }
    /// Sixteen floats, column-major, ready for a GL uniform upload.
    const float* data() const { return _m.data(); }

private:
    std::array<float, 16> _m{};
};

Mat4 operator*(const Mat4& a, const Mat4& b);

} // namespace pw
