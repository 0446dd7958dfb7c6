#include "game/helpers/Parabola3D.h"

#include "engine/math/Ray.h"
#include "game/helpers/ParabolaHelper.h"

#include <algorithm>

namespace GameAssets::Scripts::GameHelper {
namespace {

// Below this horizontal spread (world units) between neighbouring points the arc counts as vertical.
constexpr float CLOSE_SPREAD = 0.1f;

float horizontalDistance(pw::Vec3 p, pw::Vec3 q) { return pw::Vec2(p.x - q.x, p.z - q.z).length(); }

} // namespace

Parabola3D::Parabola3D() { Set({}, {}, {}); }

Parabola3D::Parabola3D(pw::Vec3 a1, pw::Vec3 b1, pw::Vec3 c1) { Set(a1, b1, c1); }

void Parabola3D::Set(pw::Vec3 a1, pw::Vec3 b1, pw::Vec3 c1) {
    a = a1;
    b = b1;
    c = c1;
    RefreshCurve();
}

void Parabola3D::RefreshCurve() {
    tooClose = horizontalDistance(a, b) < CLOSE_SPREAD && horizontalDistance(b, c) < CLOSE_SPREAD;
    _length = pw::Vec3::distance(a, b) + pw::Vec3::distance(b, c);
    if (tooClose) {
        RefreshCurveClose();
    } else {
        RefreshCurveNormal();
    }
}

void Parabola3D::RefreshCurveNormal() {
    const pw::Vec3 f = ParabolaHelper::ClosestPointInLine(pw::Ray(a, c - a), b);
    _parabola2D = Parabola2D(pw::Vec2(0.0f, 0.0f), pw::Vec2((a - f).length(), (b - f).length()),
                             pw::Vec2((a - c).length(), 0.0f));
    h = (b - f).normalized() * _parabola2D.E().y;
}

// Heights above a, signed: the curve then meets a at x = 0, b at x = 1 and c at x = 2, so the arc
// passes through its three points and joins its neighbours end to start as a normal arc does.
void Parabola3D::RefreshCurveClose() {
    _parabola2D = Parabola2D(pw::Vec2(0.0f, 0.0f), pw::Vec2(1.0f, b.y - a.y), pw::Vec2(2.0f, c.y - a.y));
    h = pw::Vec3::up();
}

pw::Vec3 Parabola3D::GetPositionAtLength(float length) const {
    // An arc whose points coincide has no length; it stays at a instead of dividing by zero.
    const float t = _length > 0.0f ? length / _length : 0.0f;
    const float u = 1.0f - t;
    if (tooClose) return {a.x, a.y + _parabola2D.F(t * 2.0f), a.z};
    const float y2 = _parabola2D.F(t * (c - a).length());
    return a * u + c * t + h.normalized() * y2;
}

// The height along the arc is a quadratic in t in both cases, so three samples fix it exactly.
pw::Vec3 Parabola3D::GetHighestPoint() const {
    const float y0 = GetPositionAtLength(0.0f).y;
    const float ym = GetPositionAtLength(0.5f * _length).y;
    const float y1 = GetPositionAtLength(_length).y;
    const float curve = 2.0f * (y0 - 2.0f * ym + y1);
    const float slope = -3.0f * y0 + 4.0f * ym - y1;
    float t = y1 > y0 ? 1.0f : 0.0f;
    if (curve < 0.0f) t = std::clamp(-slope / (2.0f * curve), 0.0f, 1.0f);
    return GetPositionAtLength(t * _length);
}

} // namespace GameAssets::Scripts::GameHelper
