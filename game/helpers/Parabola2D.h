#pragma once
// A planar parabola y = A·x² + B·x + C, made through three points or from its coefficients, with
// its vertex E. The arcs of a parabola path lay one of these in the plane of their three points.

#include "engine/math/Vec2.h"

namespace GameAssets::Scripts::GameHelper {

class Parabola2D {
public:
    /// Through the three points. Three equal x values are nudged apart first, so the result is a
    /// finite (if very steep) curve.
    Parabola2D(pw::Vec2 p1, pw::Vec2 p2, pw::Vec2 p3);
    /// The coefficients and the length as given.
    Parabola2D(float a, float b, float c, float length);

    float F(float x) const { return _c + (_a * x * x + _b * x); }

    /// The vertex; for a straight line (A = 0), which has none, the curve's point at x = 0.
    pw::Vec2 E() const { return _e; }
    float A() const { return _a; }
    float B() const { return _b; }
    float C() const { return _c; }
    /// Straight distance from the first to the third point (or the value given).
    float Length() const { return _length; }

private:
    void SetMetadata();

    pw::Vec2 _e;
    float _a = 0.0f;
    float _b = 0.0f;
    float _c = 0.0f;
    float _length = 0.0f;
};

} // namespace GameAssets::Scripts::GameHelper
