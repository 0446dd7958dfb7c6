#include "engine/math/Mat4.h"

#include <cstring>

#include "engine/math/GlmBridge.h"
#include "engine/math/MathUtil.h"

#include <glm/gtc/matrix_transform.hpp>

namespace pw {

Mat4::Mat4() {
    _m[0] = _m[5] = _m[10] = _m[15] = 1.0f;
}

Mat4 Mat4::fromColumnMajor(const float* sixteen) {
    Mat4 out;
    std::memcpy(out._m.data(), sixteen, sizeof(float) * 16);
    return out;
}

Mat4 Mat4::trs(Vec3 position, Quat rotation, Vec3 scale) {
    const glm::mat4 t = glm::translate(glm::mat4(1.0f), toGlm(position));
    const glm::mat4 r = glm::mat4_cast(toGlm(rotation));
    const glm::mat4 s = glm::scale(glm::mat4(1.0f), toGlm(scale));
    return fromGlm(t * r * s);
}

Mat4 Mat4::perspective(float fovYDegrees, float aspect, float nearClip, float farClip) {
    return fromGlm(glm::perspectiveRH_NO(math::deg2rad(fovYDegrees), aspect, nearClip, farClip));
}

Mat4 Mat4::orthographic(float halfHeight, float aspect, float nearClip, float farClip) {
    const float halfWidth = halfHeight * aspect;
    return fromGlm(glm::orthoRH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClip, farClip));
}

Mat4 Mat4::viewFromPose(Vec3 position, Quat rotation) {
    const glm::mat4 pose = toGlm(trs(position, rotation, Vec3::one()));
    const glm::mat4 mirrorZ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
    return fromGlm(mirrorZ * glm::inverse(pose));
}

Vec3 Mat4::transformPoint(Vec3 p) const {
    const Vec4 h = multiplyPoint4(Vec4{p, 1.0f});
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

Mat4 operator*(const Mat4& a, const Mat4& b) { return fromGlm(toGlm(a) * toGlm(b)); }

} // namespace pw
