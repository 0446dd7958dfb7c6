#pragma once
// Conversions between the engine's maths value types and glm, for engine .cpp files that lean on glm.
// Public engine headers never include this, so users of the engine do not need glm.

#include <cstring>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/math/Vec4.h"

namespace pw {

inline glm::vec2 toGlm(Vec2 v) { return {v.x, v.y}; }
inline glm::vec3 toGlm(Vec3 v) { return {v.x, v.y, v.z}; }
inline glm::vec4 toGlm(Vec4 v) { return {v.x, v.y, v.z, v.w}; }
// glm's quaternion constructor takes w first.
inline glm::quat toGlm(Quat q) { return glm::quat(q.w, q.x, q.y, q.z); }
inline glm::mat4 toGlm(const Mat4& m) {
    glm::mat4 out;
    std::memcpy(&out[0][0], m.data(), sizeof(float) * 16);
    return out;
}

inline Vec2 fromGlm(glm::vec2 v) { return {v.x, v.y}; }
inline Vec3 fromGlm(glm::vec3 v) { return {v.x, v.y, v.z}; }
inline Vec4 fromGlm(glm::vec4 v) { return {v.x, v.y, v.z, v.w}; }
inline Quat fromGlm(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
inline Mat4 fromGlm(const glm::mat4& m) { return Mat4::fromColumnMajor(&m[0][0]); }

} // namespace pw
