#pragma once
// A body's resistance to turning: a symmetric 3x3 matrix in kg·m², in the body's own frame (its
// position and rotation, not its scale). Built from per-shape moments, turned into the body's axes
// and moved to the centre of mass with the parallel-axis term.

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

#include <array>

namespace pw {

struct InertiaTensor {
    static InertiaTensor diagonal(Vec3 moments);
    /// What a point mass at `offset` from the pivot adds: mass * (|d|^2 I - d d^T).
    static InertiaTensor pointMass(float mass, Vec3 offset);

    /// R I R^T: the same solid, turned by `rotation`.
    InertiaTensor rotated(Quat rotation) const;
    float at(int row, int column) const { return rows[static_cast<std::size_t>(row)][column]; }
    Vec3 diagonalValues() const { return {rows[0].x, rows[1].y, rows[2].z}; }
    static bool approxEqual(const InertiaTensor& a, const InertiaTensor& b, float eps = 1e-5f);

    /// kg·m²; rows[i][j] == rows[j][i].
    std::array<Vec3, 3> rows{};
};

InertiaTensor operator+(const InertiaTensor& a, const InertiaTensor& b);
InertiaTensor operator*(const InertiaTensor& a, float s);
bool operator==(const InertiaTensor& a, const InertiaTensor& b);

} // namespace pw
