/*
 * Small stateless helpers for cameras, vectors, chance, text and comparison. The camera ones
 * convert between world and viewport coordinates, where 0 to 1 spans the view. The random ones
 * draw from a generator the caller passes, or from the world's own for a point in a collider's
 * box, so their results follow that generator's sequence. Input that cannot be answered is met in
 * different ways: an exception, a logged error or an empty optional, so check the one you call.
 */
#include "game/helpers/MathfHelper.h"

#include "engine/core/Component.h"
#include "engine/core/FloatText.h"
#include "engine/core/Log.h"
#include "engine/core/RandomSource.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/Input.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/Collidable.h"
#include "engine/render/Camera.h"
#include "game/core/Const.h"
#include "game/core/GameManager.h"

#include <cmath>
#include <stdexcept>

namespace GameAssets::Scripts::GameHelper {

using pw::Vec3;

namespace {

// Pads to two digits before the point: 7 becomes "07", 2.5 becomes "02.5", and 10 stays as it is.
template <class Number>
std::string withLeadingZero(Number value, const std::string& text) {
    return value < 10 ? "0" + text : text;
}

// A double in [0, 1) from the 53 high bits.
double unitDouble(MathfHelper::RandomSource& rnd) { return static_cast<double>(rnd() >> 11) * 0x1.0p-53; }

} // namespace

// ---- camera -----------------------------------------------------------------------------------

float MathfHelper::Left(const pw::Camera& camera) { return camera.viewportToWorld(Vec3(0, 0, 0)).x; }
float MathfHelper::Right(const pw::Camera& camera) { return camera.viewportToWorld(Vec3(1, 0, 0)).x; }
float MathfHelper::Top(const pw::Camera& camera) { return camera.viewportToWorld(Vec3(0, 1, 0)).y; }
float MathfHelper::Bottom(const pw::Camera& camera) { return camera.viewportToWorld(Vec3(0, 0, 0)).y; }
Vec3 MathfHelper::Center(const pw::Camera& camera) { return camera.viewportToWorld(Vec3(0.5f, 0.5f, 0)); }

bool MathfHelper::ScreenContainsPoint(const pw::Camera& camera, Vec3 worldPosition) {
    const Vec3 v = camera.worldToViewport(worldPosition);
    const pw::Rect& rect = camera.projection.viewport;
    // The lower edges belong to the view and the upper ones do not: with a viewport from 0 to 1, x
    // = 0 is inside and x = 1 is outside.
    return v.x >= rect.x && v.x < rect.x + rect.width && v.y >= rect.y && v.y < rect.y + rect.height;
}

void MathfHelper::ConstraintCamera(pw::Camera& camera, const pw::Bounds& bounds) {
    // All four edges are read before anything moves, and each axis is shifted at most once. With a
    // view top of 12 and a bounds top of 10 the camera moves down by 2. When the view is larger
    // than the bounds, the top and right edges take precedence.
    const float left = Left(camera), right = Right(camera), top = Top(camera), bottom = Bottom(camera);
    pw::Transform& t = camera.transform();
    const auto shift = [&t](int axis, float by) {
        Vec3 p = t.position();
        p[axis] += by;
        t.setPosition(p);
    };
    if (top > bounds.max().y) {
        shift(1, bounds.max().y - top);
    } else if (bottom < bounds.min().y) {
        shift(1, bounds.min().y - bottom);
    }
    if (right > bounds.max().x) {
        shift(0, bounds.max().x - right);
    } else if (left < bounds.min().x) {
        shift(0, bounds.min().x - left);
    }
}

void MathfHelper::MoveLerp(pw::Component& t, Vec3 target, float moveSpeed, bool changeToTime) {
    const float factor = changeToTime ? t.world().clock().fixedDeltaTime : 1.0f;
    // The clamp keeps a high speed from overshooting the target. With speed 5 and a fixed step of
    // 0.02 the factor is 0.1, so a gap of 10 shrinks to 9, then 8.1: the movement slows as it
    // nears. Without `changeToTime`, `moveSpeed` is itself the fraction covered per call.
    const float k = pw::math::clamp01(factor * moveSpeed);
    const Vec3 p = t.transform().position();
    t.transform().setPosition(p + (target - p) * k);
}

void MathfHelper::LimitCamera(pw::Transform& origin) {
    const auto* manager = GameManager::GameManager::Instance(origin.object().world());
    const pw::Camera* camera = manager ? manager->Camera() : nullptr;
    if (!camera) {
        pw::Log::error("MathfHelper: [" + origin.object().path() + "] no game camera to keep the object in view");
        return;
    }
    // Only x and y are clamped. The depth in z goes back unchanged, so the object returns to the
    // view at the same distance from the camera.
    Vec3 v = camera->worldToViewport(origin.position());
    v.x = pw::math::clamp01(v.x);
    v.y = pw::math::clamp01(v.y);
    origin.setPosition(camera->viewportToWorld(v));
}

// ---- vectors and random -----------------------------------------------------------------------

pw::Quat MathfHelper::ToQuaternion(Vec3 v) {
    const float h = std::atan2(v.x, v.z) / 2.0f;
    const float s = std::sin(h);
    return {v.x * s, v.y * s, v.z * s, std::cos(h)};
}

// `original` is the normal of a plane, not a centre. Points are drawn from a cube until one falls
// inside the unit sphere; that one is flattened onto the plane and stretched to length `radius`.
// The result is an offset on the circle's rim, which the caller adds to a position.
Vec3 MathfHelper::RandomRadius(pw::RandomSource& random, Vec3 original, float radius) {
    Vec3 inside;
    do {
        inside = Vec3(random.range(-1, 1), random.range(-1, 1), random.range(-1, 1));
    } while (inside.sqrLength() > 1.0f);
    return Vec3::projectOnPlane(inside, original).normalized() * radius;
}

Vec3 MathfHelper::Random(const pw::Collidable& c, float scale) {
    const pw::Bounds box = c.worldBounds();
    const Vec3 lo = box.min(), hi = box.max();
    pw::RandomSource& random = c.world().system<pw::RandomSource>();
    // Separate statements fix the order of the draws, x then y then z, so the same random sequence
    // gives the same point.
    const float x = random.range(lo.x * scale, hi.x * scale);
    const float y = random.range(lo.y * scale, hi.y * scale);
    const float z = random.range(lo.z * scale, hi.z * scale);
    return {x, y, z};
}

// Chosen by the devices present rather than by platform name, so every desktop and the browser
// read the mouse while phones keep reading the first touch.
Vec3 MathfHelper::GetPlatformPosition(const pw::Input& input) {
    if (input.mousePresent()) {
        const pw::Vec2 p = input.pointerPosition();
        return {p.x, p.y, 0.0f};
    }
    if (input.touchCount() > 0) {
        const pw::Vec2 p = input.touch(0).position;
        return {p.x, p.y, 0.0f};
    }
    // With neither a mouse nor a finger down the answer is zero, which a caller cannot tell from a
    // pointer at the origin.
    return Vec3::zero();
}

Vec3 MathfHelper::Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Index of the axis with the largest size, sign ignored: (3, -5, 2) gives 1. x and y must be
// strictly the largest to win; everything else, the zero vector included, gives 2.
int MathfHelper::XYZDirection(Vec3 v) {
    const Vec3 a = Abs(v);
    if (a.x > a.z && a.x > a.y) return 0;
    if (a.y > a.x && a.y > a.z) return 1;
    return 2;
}

// The sign is lost on the way: (0, -5, 1) gives up, not down.
Vec3 MathfHelper::GetDirection(Vec3 v) { return GetDirectionFromInt(XYZDirection(v)); }

Vec3 MathfHelper::GetDirectionFromInt(int i) {
    switch (i) {
    case 0: return Vec3::right();
    case 1: return Vec3::up();
    case 2: return Vec3::forward();
    default: throw std::logic_error("GetDirectionFromInt takes 0, 1 or 2, got " + std::to_string(i));
    }
}

// Position of the lowest set bit: a mask of 8 gives 3, and 12 gives 2. An empty mask has no layer
// and gives nothing.
std::optional<int> MathfHelper::GetIndexOfLowestLayer(std::int32_t layer) {
    for (int i = 0; i < 32; ++i) {
        if ((layer & 1) == 1) return i;
        layer >>= 1;  // arithmetic: the sign bit stays, which changes nothing for the bits below it
    }
    return std::nullopt;
}

// Compares sizes but returns the value with its sign: -5 and 3 give -5. On a tie in size `b` is
// returned.
float MathfHelper::MaxAbs(float a, float b) { return std::fabs(a) > std::fabs(b) ? a : b; }

// The bounds may come in either order. Narrowing the draw to float can round it up to 1, so the
// upper bound itself may come out.
float MathfHelper::NextFloat(RandomSource& rnd, float max, float min) {
    const float lo = std::fmin(max, min);
    const float span = std::fmax(max, min) - lo;
    return span * static_cast<float>(unitDouble(rnd)) + lo;
}

double MathfHelper::NextDouble(RandomSource& rnd, double max, double min) {
    const double lo = std::fmin(max, min);
    const double span = std::fmax(max, min) - lo;
    return span * unitDouble(rnd) + lo;
}

// Maps the range to 0 to 1 without clamping: with min 0 and max 10, 5 gives 0.5 and 15 gives 1.5.
// `max` and `min` must differ.
float MathfHelper::LimitRange(float n, float max, float min) { return (n - min) / (max - min); }

// Picks an entry with a chance proportional to its weight and returns the weight, not its index.
// With 1, 3, 6 the total is 10; a draw of 3.5 is past the running sum 1 but below 4, so 3 is
// returned. If no running sum exceeds the draw, as when all weights are zero, the first entry is
// given.
float MathfHelper::DropChance(pw::RandomSource& random, std::span<const float> drops) {
    float total = 0.0f;
    for (float d : drops) total += d;
    const float r = random.range(0.0f, total);
    float running = 0.0f;
    for (float d : drops) {
        running += d;
        if (r < running) return d;
    }
    if (drops.empty()) throw std::out_of_range("DropChance needs at least one entry");
    return drops.front();
}

// Signed angle in degrees from the first position to the second, both seen from the world origin
// in the xy plane; z is ignored. From (1, 0) to (0, 1) the cross product is 1 and the dot product
// 0, which gives 90; swapped, it gives -90.
double MathfHelper::AngleBetween(const pw::Transform& t1, const pw::Transform& t2) {
    const Vec3 p = t1.position(), q = t2.position();
    const float cross = p.x * q.y - p.y * q.x;
    const float dot = p.x * q.x + p.y * q.y;
    return std::atan2(static_cast<double>(cross), static_cast<double>(dot)) * 57.29577951308232;
}

// ---- text and comparison ----------------------------------------------------------------------

std::string MathfHelper::Minimum10(float value) { return withLeadingZero(value, pw::shortestText(value)); }
std::string MathfHelper::Minimum10(int value) { return withLeadingZero(value, std::to_string(value)); }
std::string MathfHelper::Minimum10(double value) { return withLeadingZero(value, pw::shortestText(value)); }

std::string MathfHelper::Match(std::string_view s, char c1, char c2, bool isFirstLast) {
    const auto index = [](std::size_t found) {
        return found == std::string_view::npos ? std::ptrdiff_t{-1} : static_cast<std::ptrdiff_t>(found);
    };
    // A missing `c1` counts as -1, so the text is taken from the very beginning. For "a/b/c" with
    // '/' and no `c2`, the first slash gives "b/c" and, with `isFirstLast`, the last one gives
    // "c".
    const std::ptrdiff_t start = index(isFirstLast ? s.rfind(c1) : s.find(c1));
    const std::ptrdiff_t end = c2 != '\0' ? index(s.rfind(c2)) : static_cast<std::ptrdiff_t>(s.size());
    const std::ptrdiff_t length = end - start - 1;
    // Also thrown when `c2` is given but not found, since its index is then -1.
    if (length < 0) throw std::out_of_range("Match: the closing mark comes before the opening one");
    return std::string(s.substr(static_cast<std::size_t>(start + 1), static_cast<std::size_t>(length)));
}

bool MathfHelper::NearlyEqual(float a, float b, float epsilon) {
    // Settles equal infinities before the subtraction below, which would turn them into NaN. Two
    // NaNs count as equal here, unlike with ==.
    if (a == b || (std::isnan(a) && std::isnan(b))) return true;
    const float diff = std::fabs(a - b);
    const auto belowSmallest = [&] { return static_cast<double>(epsilon) * General::Const::MIN_NORMAL > diff; };
    // Against zero the relative difference is 1 whatever the other value, so a tiny absolute limit
    // is used instead.
    if (a == 0.0f || b == 0.0f) return belowSmallest();
    const float sum = std::fabs(a) + std::fabs(b);
    if (static_cast<double>(sum) < General::Const::MIN_NORMAL) return belowSmallest();
    // Relative to the sum of both sizes: 100 and 101 differ by 1 / 201, about 0.005, and pass with
    // an epsilon of 0.01.
    return diff / sum < epsilon;
}

bool MathfHelper::NextBool(pw::RandomSource& random) { return random.value01() > 0.5f; }

// Tells whether the two are closer than `minDistance`, comparing squares to spare the root.
// Exactly at the distance is not closer: a gap of 2 with a limit of 2 gives false.
bool MathfHelper::Distance(const pw::Transform& a, const pw::Transform& b, float minDistance) {
    return (a.position() - b.position()).sqrLength() < minDistance * minDistance;
}


} // namespace GameAssets::Scripts::GameHelper
