/*
 * Builds and combines inertia tensors: moments along a shape's own axes go into a diagonal tensor,
 * which can be turned into another frame, scaled by a mass and added to others.
 */
#include "engine/physics/InertiaTensor.h"

namespace pw {

InertiaTensor InertiaTensor::diagonal(Vec3 moments) {
    InertiaTensor t;
    for (int i = 0; i < 3; ++i) t.rows[static_cast<std::size_t>(i)][i] = moments[i];
    return t;
}

// Mass 2 at offset (0, 3, 0) gives 18 about x and z but 0 about y, as the point lies on that axis.
InertiaTensor InertiaTensor::pointMass(float mass, Vec3 offset) {
    InertiaTensor t;
    const float lengthSq = offset.sqrLength();
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            t.rows[static_cast<std::size_t>(i)][j] = mass * ((i == j ? lengthSq : 0.0f) - offset[i] * offset[j]);
        }
    }
    return t;
}

InertiaTensor InertiaTensor::rotated(Quat rotation) const {
    // Columns of the rotation matrix are the turned unit axes.
    std::array<Vec3, 3> column;
    for (int i = 0; i < 3; ++i) {
        Vec3 axis;
        axis[i] = 1.0f;
        column[static_cast<std::size_t>(i)] = rotation * axis;
    }
    InertiaTensor out;
    for (int a = 0; a < 3; ++a) {
        for (int b = 0; b < 3; ++b) {
            float sum = 0.0f;
            for (int i = 0; i < 3; ++i) {
                for (int j = 0; j < 3; ++j) {
                    // column[i][a] is the matrix entry at row a, column i, so this sums R * I *
                    // R^T. A quarter turn about z takes diagonal moments (1, 2, 3) to (2, 1, 3).
                    sum += column[static_cast<std::size_t>(i)][a] * at(i, j) * column[static_cast<std::size_t>(j)][b];
                }
            }
            out.rows[static_cast<std::size_t>(a)][b] = sum;
        }
    }
    return out;
}

bool InertiaTensor::approxEqual(const InertiaTensor& a, const InertiaTensor& b, float eps) {
    for (std::size_t i = 0; i < 3; ++i) {
        if (!Vec3::approxEqual(a.rows[i], b.rows[i], eps)) return false;
    }
    return true;
}

// The sum is meaningful only when both tensors share the same axes and pivot.
InertiaTensor operator+(const InertiaTensor& a, const InertiaTensor& b) {
    InertiaTensor t;
    for (std::size_t i = 0; i < 3; ++i) t.rows[i] = a.rows[i] + b.rows[i];
    return t;
}

// Scales linearly, so moments worked out for a mass of 1 become those of a body when multiplied by
// its mass.
InertiaTensor operator*(const InertiaTensor& a, float s) {
    InertiaTensor t;
    for (std::size_t i = 0; i < 3; ++i) t.rows[i] = a.rows[i] * s;
    return t;
}

bool operator==(const InertiaTensor& a, const InertiaTensor& b) { return a.rows == b.rows; }

} // namespace pw
