#pragma once
// One result of a physics query: which collider was met, where, with which surface normal and how
// far along the query. Results are read in the frame of the query; the collider pointer stays valid
// until its object is destroyed at the end of the frame.

#include "engine/math/Vec3.h"

namespace pw {

class Collidable;

struct ShapeHit {
    Collidable* collider = nullptr;
    /// World position of the contact on the collider's surface.
    Vec3 point;
    /// Unit, pointing out of the collider towards the query.
    Vec3 normal;
    /// World units along the query's direction; 0 for a sweep that starts overlapping.
    float distance = 0.0f;
};

} // namespace pw
