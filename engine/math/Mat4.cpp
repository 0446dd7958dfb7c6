/*
 * Builds, multiplies and inverts column-major 4x4 transforms. The affine work is written out by
 * hand through at(column, row), while projections, the view matrix and the general inverse pass
 * through glm and are copied back. The hand-written affine builders start from the identity that
 * the constructor sets and never write the bottom row, so it stays (0, 0, 0, 1).
 */
#include "engine/math/Mat4.h"

#include <cstring>

#include "engine/math/GlmBridge.h"
#include "engine/math/MathUtil.h"

#include <glm/gtc/matrix_transform.hpp>

namespace pw {

Mat4::Mat4() {
    // The diagonal sits at column * 4 + row with column equal to row; the other entries are
    // already zero from the member initialiser.
    _m[0] = _m[5] = _m[10] = _m[15] = 1.0f;
}

// sixteen must point to at least 16 readable floats; they are copied, so the pointer is not kept.
Mat4 Mat4::fromColumnMajor(const float* sixteen) {
    Mat4 out;
    std::memcpy(out._m.data(), sixteen, sizeof(float) * 16);
    return out;
}

// Written out rather than as three matrix products: transforms rebuild it on every change.
Mat4 Mat4::trs(Vec3 position, Quat rotation, Vec3 scale) {
    const Quat& q = rotation;
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xz = q.x * q.z, xy = q.x * q.y, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // Each column is a rotated axis times its own scale, which assumes a unit quaternion. For a 90
    // degree yaw, yy and wy are both 0.5, so column 2 becomes (1, 0, 0) * scale.z: forward turns
    // to right.
    Mat4 m;
    m.at(0, 0) = (1.0f - 2.0f * (yy + zz)) * scale.x;
    m.at(0, 1) = (2.0f * (xy + wz)) * scale.x;
    m.at(0, 2) = (2.0f * (xz - wy)) * scale.x;
    m.at(1, 0) = (2.0f * (xy - wz)) * scale.y;
    m.at(1, 1) = (1.0f - 2.0f * (xx + zz)) * scale.y;
    m.at(1, 2) = (2.0f * (yz + wx)) * scale.y;
    m.at(2, 0) = (2.0f * (xz + wy)) * scale.z;
    m.at(2, 1) = (2.0f * (yz - wx)) * scale.z;
    m.at(2, 2) = (1.0f - 2.0f * (xx + yy)) * scale.z;
    m.at(3, 0) = position.x;
    m.at(3, 1) = position.y;
    m.at(3, 2) = position.z;
    return m;
}

Mat4 Mat4::perspective(float fovYDegrees, float aspect, float nearClip, float farClip) {
    return fromGlm(glm::perspectiveRH_NO(math::deg2rad(fovYDegrees), aspect, nearClip, farClip));
}

Mat4 Mat4::orthographic(float halfHeight, float aspect, float nearClip, float farClip) {
    // halfHeight 5 with aspect 2 shows x from -10 to 10 and y from -5 to 5.
    const float halfWidth = halfHeight * aspect;
    return fromGlm(glm::orthoRH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClip, farClip));
}

Mat4 Mat4::viewFromPose(Vec3 position, Quat rotation) {
    // The pose is built with unit scale, and the mirror is multiplied on the left so that it acts
    // last, in camera space. With the camera at the origin and unrotated, a point at z = 5 lands
    // at z = -5.
    const glm::mat4 pose = toGlm(trs(position, rotation, Vec3::one()));
    const glm::mat4 mirrorZ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
    return fromGlm(mirrorZ * glm::inverse(pose));
}

Vec3 Mat4::transformPoint(Vec3 p) const {
    const Vec4 h{at(0, 0) * p.x + at(1, 0) * p.y + at(2, 0) * p.z + at(3, 0),
                 at(0, 1) * p.x + at(1, 1) * p.y + at(2, 1) * p.z + at(3, 1),
                 at(0, 2) * p.x + at(1, 2) * p.y + at(2, 2) * p.z + at(3, 2),
                 at(0, 3) * p.x + at(1, 3) * p.y + at(2, 3) * p.z + at(3, 3)};
    // An affine matrix gives w = 1 for finite points and skips the divide. A negative w, as for
    // points behind a perspective eye, is still divided and flips the signs.
    if (h.w == 0.0f || h.w == 1.0f) {
        return h.xyz();
    }
    return h.xyz() / h.w;
}

Vec3 Mat4::transformVector(Vec3 v) const {
    return {at(0, 0) * v.x + at(1, 0) * v.y + at(2, 0) * v.z,
            at(0, 1) * v.x + at(1, 1) * v.y + at(2, 1) * v.z,
            at(0, 2) * v.x + at(1, 2) * v.y + at(2, 2) * v.z};
}

Vec4 Mat4::multiplyPoint4(Vec4 v) const { return fromGlm(toGlm(*this) * toGlm(v)); }

Mat4 Mat4::inverse() const { return fromGlm(glm::inverse(toGlm(*this))); }

// The inverse of the upper 3x3 by cofactors, then the translation moved back through it.
Mat4 Mat4::affineInverse() const {
    // The letters run along the rows: a, b, c is the top row.
    const float a = at(0, 0), b = at(1, 0), c = at(2, 0);
    const float d = at(0, 1), e = at(1, 1), f = at(2, 1);
    const float g = at(0, 2), h = at(1, 2), i = at(2, 2);
    const float c00 = e * i - f * h, c01 = f * g - d * i, c02 = d * h - e * g;
    // Determinant expanded along the top row; a zero scale on one axis makes it 0 and the entries
    // non-finite.
    const float inv = 1.0f / (a * c00 + b * c01 + c * c02);
    Mat4 m;
    m.at(0, 0) = c00 * inv;
    m.at(1, 0) = (c * h - b * i) * inv;
    m.at(2, 0) = (b * f - c * e) * inv;
    m.at(0, 1) = c01 * inv;
    m.at(1, 1) = (a * i - c * g) * inv;
    m.at(2, 1) = (c * d - a * f) * inv;
    m.at(0, 2) = c02 * inv;
    m.at(1, 2) = (b * g - a * h) * inv;
    m.at(2, 2) = (a * e - b * d) * inv;
    const Vec3 t{at(3, 0), at(3, 1), at(3, 2)};
    // Needs the inverted 3x3 already in m. With scale 2 and a move of 4 on x, back.x is 2, so the
    // inverse translation is -2.
    const Vec3 back = m.transformVector(t);
    m.at(3, 0) = -back.x;
    m.at(3, 1) = -back.y;
    m.at(3, 2) = -back.z;
    return m;
}

Mat4 Mat4::inverseTrs(Vec3 position, Quat rotation, Vec3 scale) {
    // The transposed rotation with its rows divided by the scale, then the move taken back through it.
    const Mat4 r = trs(Vec3::zero(), rotation, Vec3::one());
    // No zero check: a zero scale component gives an infinite factor.
    const float sx = 1.0f / scale.x, sy = 1.0f / scale.y, sz = 1.0f / scale.z;
    Mat4 m;
    for (int column = 0; column < 3; ++column) {
        // Swapping column and row reads the transpose, which is the inverse for a pure rotation.
        m.at(column, 0) = r.at(0, column) * sx;
        m.at(column, 1) = r.at(1, column) * sy;
        m.at(column, 2) = r.at(2, column) * sz;
    }
    const Vec3 back = m.transformVector(position);
    m.at(3, 0) = -back.x;
    m.at(3, 1) = -back.y;
    m.at(3, 2) = -back.z;
    return m;
}

Mat4 Mat4::affineProduct(const Mat4& a, const Mat4& b) {
    Mat4 out;
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            out.at(column, row) = a.at(0, row) * b.at(column, 0) + a.at(1, row) * b.at(column, 1) + a.at(2, row) * b.at(column, 2);
        }
    }
    for (int row = 0; row < 3; ++row) {
        // b's translation goes through a's 3x3, then a's own is added: scale 2 and move 1 applied
        // to a move of 3 gives 2 * 3 + 1 = 7.
        out.at(3, row) = a.at(0, row) * b.at(3, 0) + a.at(1, row) * b.at(3, 1) + a.at(2, row) * b.at(3, 2) + a.at(3, row);
    }
    return out;
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 out;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            // Row of a times column of b; out is separate storage, so neither operand changes
            // while it is still being read.
            out.at(column, row) = a.at(0, row) * b.at(column, 0) + a.at(1, row) * b.at(column, 1) +
                                  a.at(2, row) * b.at(column, 2) + a.at(3, row) * b.at(column, 3);
        }
    }
    return out;
}

} // namespace pw
