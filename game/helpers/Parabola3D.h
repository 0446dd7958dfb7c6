#pragma once
// One arc of a parabola path: from a through b to c, a planar parabola laid in the plane of the
// three points. Positions are asked by length along the arc, measured as the sum of its two
// chords; lengths outside [0, Length] continue the curve beyond its ends.

#include "engine/math/Vec3.h"
#include "game/helpers/Parabola2D.h"

namespace GameAssets::Scripts::GameHelper {

class Parabola3D {
public:
    /// No arc yet: all three points at the origin.
    Parabola3D();
    Parabola3D(pw::Vec3 a1, pw::Vec3 b1, pw::Vec3 c1);

    void Set(pw::Vec3 a1, pw::Vec3 b1, pw::Vec3 c1);
    pw::Vec3 GetPositionAtLength(float length) const;
    /// The highest point of the arc between a and c (an end when the arc has no top in between).
    pw::Vec3 GetHighestPoint() const;

    /// |a - b| + |b - c|: the arc's length for timing.
    float Length() const { return _length; }
    const Parabola2D& parabola2D() const { return _parabola2D; }

    pw::Vec3 a;
    pw::Vec3 b;
    pw::Vec3 c;
    /// Where the planar curve's height is laid off: towards b from the chord, or straight up.
    pw::Vec3 h;
    /// The three points lie almost on one vertical line.
    bool tooClose = false;

private:
    void RefreshCurve();
    void RefreshCurveNormal();
    void RefreshCurveClose();

    float _length = 0.0f;
    Parabola2D _parabola2D{0.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace GameAssets::Scripts::GameHelper
