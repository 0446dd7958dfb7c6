#include "game/helpers/Parabola2D.h"

namespace GameAssets::Scripts::GameHelper {

Parabola2D::Parabola2D(pw::Vec2 p1, pw::Vec2 p2, pw::Vec2 p3) {
    float x1 = p1.x, x2 = p2.x, x3 = p3.x;
    const float y1 = p1.y, y2 = p2.y, y3 = p3.y;
    float d = (x3 - x2) * ((x1 - x2) * (x1 - x3));
    if (d == 0.0f) {
        x1 += 1e-5f;
        x2 += 2e-5f;
        x3 += 3e-5f;
        d = (x3 - x2) * ((x1 - x2) * (x1 - x3));
    }
    _a = ((y1 - y2) * x3 + (y3 - y1) * x2 + (y2 - y3) * x1) / d;
    _b = -((y1 - y2) * x3 * x3 + (y3 - y1) * x2 * x2 + (y2 - y3) * x1 * x1) / d;
    _c = y1 - _a * x1 * x1 - _b * x1;
    _length = (p3 - p1).length();
    SetMetadata();
}

Parabola2D::Parabola2D(float a, float b, float c, float length) : _a(a), _b(b), _c(c), _length(length) { SetMetadata(); }

void Parabola2D::SetMetadata() {
    // A straight line has no vertex: -B / 0 would put one at infinity (or NaN) and poison every
    // height laid off from it.
    const float x = _a == 0.0f ? 0.0f : -_b / (2.0f * _a);
    _e = pw::Vec2(x, F(x));
}

} // namespace GameAssets::Scripts::GameHelper
