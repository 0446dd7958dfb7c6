#pragma once
// Small numeric, camera, random and text routines shared by gameplay code: the pointer's screen
// position, view edges and clamping into the view, dominant axes, weighted picks, float comparison
// and short text helpers. Stateless; only ConstraintCamera, MoveLerp and LimitCamera move anything.

#include "engine/math/Bounds.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>

namespace pw {
class Camera;
class Collidable;
class Component;
class Input;
class RandomSource;
class Transform;
} // namespace pw

namespace GameAssets::Scripts::GameHelper {

class MathfHelper {
public:
    /// The generator object NextFloat and NextDouble draw from.
    using RandomSource = std::mt19937_64;

    // View edges: viewport points at depth 0 converted to world (the visible rect of an orthographic camera).
    static float Left(const pw::Camera& camera);
    static float Right(const pw::Camera& camera);
    static float Top(const pw::Camera& camera);
    static float Bottom(const pw::Camera& camera);
    static pw::Vec3 Center(const pw::Camera& camera);
    /// Left and bottom edges inside, right and top outside; depth is not tested.
    static bool ScreenContainsPoint(const pw::Camera& camera, pw::Vec3 worldPosition);
    /// Moves the camera so that its view lies inside `bounds`; top and right edges win.
    static void ConstraintCamera(pw::Camera& camera, const pw::Bounds& bounds);
    /// Closes clamp01(moveSpeed x factor) of the gap to `target`; factor is the physics step with changeToTime.
    static void MoveLerp(pw::Component& t, pw::Vec3 target, float moveSpeed, bool changeToTime);
    /// Clamps `origin` into the game camera's view, keeping its depth.
    static void LimitCamera(pw::Transform& origin);

    /// h = atan2(x, z) / 2: (v.x sin h, v.y sin h, v.z sin h, cos h), not normalised.
    static pw::Quat ToQuaternion(pw::Vec3 v);
    /// A random direction in the plane whose normal is `original`, times `radius`.
    static pw::Vec3 RandomRadius(pw::RandomSource& random, pw::Vec3 original, float radius);
    /// A random point in the collider's world box whose corners are multiplied by `scale`; draws x, y,
    /// z from the collider's world's random source.
    static pw::Vec3 Random(const pw::Collidable& c, float scale);
    /// The pointer in screen pixels (z 0): the mouse where there is one, else the first touch, else zero.
    static pw::Vec3 GetPlatformPosition(const pw::Input& input);

    static pw::Vec3 Abs(pw::Vec3 v);
    /// The axis of the dominant component; ties with the largest fall to forward.
    static pw::Vec3 GetDirection(pw::Vec3 v);
    /// 0, 1 or 2 by the rule of GetDirection.
    static int XYZDirection(pw::Vec3 v);
    /// 0 right, 1 up, 2 forward; throws std::logic_error for anything else.
    static pw::Vec3 GetDirectionFromInt(int i);
    /// Index of the lowest set bit, none for 0.
    static std::optional<int> GetIndexOfLowestLayer(std::int32_t layer);
    /// a when |a| > |b|, else b.
    static float MaxAbs(float a, float b);
    /// In [min(max, min), max(max, min)).
    static float NextFloat(RandomSource& rnd, float max, float min);
    static double NextDouble(RandomSource& rnd, double max, double min);
    /// (n - min) / (max - min), unclamped and unchecked.
    static float LimitRange(float n, float max, float min);
    /// A weight picked with a chance proportional to itself; throws std::out_of_range for an empty list.
    static float DropChance(pw::RandomSource& random, std::span<const float> drops);
    /// Signed degrees in (-180, 180] from p to q in the x/y plane, seen from the world origin.
    static double AngleBetween(const pw::Transform& t1, const pw::Transform& t2);
    /// The value's text with a '0' in front when it is below 10.
    static std::string Minimum10(float value);
    static std::string Minimum10(int value);
    static std::string Minimum10(double value);
    /// The text strictly between c1 (last or first occurrence) and the last c2 ('\0': the end);
    /// throws std::out_of_range when that span is negative.
    static std::string Match(std::string_view s, char c1, char c2, bool isFirstLast);
    /// Relative comparison; a non-zero value is never nearly equal to zero.
    static bool NearlyEqual(float a, float b, float epsilon);
    /// A uniform draw in [0, 1] above 0.5.
    static bool NextBool(pw::RandomSource& random);
    /// The squared world distance is below minDistance squared.
    static bool Distance(const pw::Transform& a, const pw::Transform& b, float minDistance);
};

} // namespace GameAssets::Scripts::GameHelper
