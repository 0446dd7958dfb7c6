/*
 * Tests two segments for a crossing in the x/z plane and shows the answer as a colour. Each frame
 * the drawn lines are moved to the four transforms, then the member IsIntersecting flattens those
 * positions and passes them to the static overload. That one intersects the two infinite lines
 * through their normals and afterwards checks that the point lies on both segments. The materials
 * recoloured in everyFrame are the ones whenStarted created and handed to the lines.
 */
#include "game/gameplay/LineIntersection.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/render/LineVisual.h"
#include "engine/render/Material.h"

#include <algorithm>
#include <cmath>

namespace GameAssets::Scripts::GamePlay {
namespace {

constexpr pw::Color RED{1.0f, 0.0f, 0.0f, 1.0f};
constexpr pw::Color BLUE{0.0f, 0.0f, 1.0f, 1.0f};
constexpr float ON_LINE = 1e-6f;

float dot(pw::Vec2 a, pw::Vec2 b) { return a.x * b.x + a.y * b.y; }
// World z becomes the y of the 2D vector, so height plays no part in the test.
pw::Vec2 ground(const pw::Transform& t) { return {t.position().x, t.position().z}; }
// Unit direction turned by 90 degrees: from (0, 0) to (3, 0) gives (0, 1).
pw::Vec2 normalOf(pw::Vec2 from, pw::Vec2 to) {
    const pw::Vec2 d = (to - from).normalized();
    return {-d.y, d.x};
}

// With the line or either end missing, the line keeps the positions it had.
void place(pw::LineVisual* line, const pw::Transform* start, const pw::Transform* end) {
    if (!line || !start || !end) return;
    line->positions.resize(2);
    line->positions[0] = start->position();
    line->positions[1] = end->position();
}

} // namespace

void LineIntersection::RegisterFields() {
    pw::ComponentTypes::global()
        .add<LineIntersection>("LineIntersection")
        .field("vector1Start", &LineIntersection::vector1Start)
        .field("vector1End", &LineIntersection::vector1End)
        .field("vector2Start", &LineIntersection::vector2Start)
        .field("vector2End", &LineIntersection::vector2End)
        .field("lineRenderer1", &LineIntersection::lineRenderer1)
        .field("lineRenderer2", &LineIntersection::lineRenderer2);
}

void LineIntersection::whenStarted() {
    _material1 = std::make_shared<pw::Material>("Unlit/Color");
    _material2 = std::make_shared<pw::Material>("Unlit/Color");
    if (pw::LineVisual* line = lineRenderer1.get()) line->setSharedMaterial(_material1);
    if (pw::LineVisual* line = lineRenderer2.get()) line->setSharedMaterial(_material2);
}

void LineIntersection::everyFrame() {
    place(lineRenderer1.get(), vector1Start.get(), vector1End.get());
    place(lineRenderer2.get(), vector2Start.get(), vector2End.get());
    const pw::Color colour = IsIntersecting() ? BLUE : RED;
    if (_material1) _material1->setColor(colour);
    if (_material2) _material2->setColor(colour);
}

bool LineIntersection::IsIntersecting() const {
    const pw::Transform* p1 = vector1Start.get();
    const pw::Transform* p2 = vector1End.get();
    const pw::Transform* p3 = vector2Start.get();
    const pw::Transform* p4 = vector2End.get();
    if (!p1 || !p2 || !p3 || !p4) return false;
    return IsIntersecting(ground(*p1), ground(*p2), ground(*p3), ground(*p4));
}

bool LineIntersection::IsIntersecting(pw::Vec2 p1, pw::Vec2 p2, pw::Vec2 p3, pw::Vec2 p4) {
    const pw::Vec2 n1 = normalOf(p1, p2);
    const pw::Vec2 n2 = normalOf(p3, p4);
    if (IsParallel(n1, n2)) {
        // Two real segments along one line: told apart from parallel ones, neither counts as a crossing.
        const bool bothSegments = n1.sqrLength() > 0.0f && n2.sqrLength() > 0.0f;
        // n1 has unit length, so this dot product is the distance of p1 from the line through p3.
        if (bothSegments && std::fabs(dot(p1 - p3, n1)) < ON_LINE) {
            pw::Log::info("Same line so infinite amount of solutions!");
        } else {
            pw::Log::info("The lines are parallel so no solutions!");
        }
        return false;
    }
    // Solves n1·q = c1 and n2·q = c2 by Cramer's rule; the parallel check above keeps det from
    // being zero. Example: (0, 0)-(4, 0) and (1, -1)-(1, 1) give n1 = (0, 1), n2 = (-1, 0), c1 =
    // 0, c2 = -1, det = 1 and q = (1, 0), which lies on both segments.
    const float det = n1.x * n2.y - n1.y * n2.x;
    const float c1 = dot(n1, p1);
    const float c2 = dot(n2, p3);
    const pw::Vec2 q((c1 * n2.y - n1.y * c2) / det, (n1.x * c2 - n2.x * c1) / det);
    if (IsBetween(p1, p2, q) && IsBetween(p3, p4, q)) {
        pw::Log::info("We have an intersection point!");
        return true;
    }
    return false;
}

bool LineIntersection::IsParallel(pw::Vec2 v1, pw::Vec2 v2) {
    const float s = std::sqrt(v1.sqrLength() * v2.sqrLength());
    // A zero vector has no angle and would divide by zero below, so it counts as parallel.
    if (s < 1e-15f) return true;
    // Rounding can push the quotient just past 1, where acos returns NaN.
    const double cosine = std::clamp(dot(v1, v2) / s, -1.0f, 1.0f);
    const float angle = static_cast<float>(std::acos(cosine)) * 57.29578f;
    return angle == 0.0f || angle == 180.0f;
}

bool LineIntersection::IsOrthogonal(pw::Vec2 v1, pw::Vec2 v2) { return std::fabs(dot(v1, v2)) < 1e-6f; }

bool LineIntersection::IsBetween(pw::Vec2 a, pw::Vec2 b, pw::Vec2 c) {
    // The start is excluded and the end included: for a = (0, 0) and b = (4, 0), c = b passes with
    // 16 >= 16, while c = a fails because the dot product is 0.
    return dot(b - a, c - a) > 0.0f && (b - a).sqrLength() >= (c - a).sqrLength();
}

} // namespace GameAssets::Scripts::GamePlay
