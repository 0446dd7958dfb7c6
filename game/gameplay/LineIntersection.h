#pragma once
// A probe that shows whether two segments cross in the ground plane: each segment runs between two
// scene objects (only their x and z count) and is drawn by its own line, red while the segments are
// apart and blue while they cross. The result is written to the log every frame.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec2.h"

#include <memory>

namespace pw {
class LineVisual;
class Material;
} // namespace pw

namespace GameAssets::Scripts::GamePlay {

class LineIntersection : public pw::Component {
public:
    /// Whether segment p1-p2 crosses segment p3-p4 ((x, z) pairs); logs what it found.
    static bool IsIntersecting(pw::Vec2 p1, pw::Vec2 p2, pw::Vec2 p3, pw::Vec2 p4);
    /// The angle between them is exactly 0 or 180 degrees, or one of them is (almost) zero.
    static bool IsParallel(pw::Vec2 v1, pw::Vec2 v2);
    static bool IsOrthogonal(pw::Vec2 v1, pw::Vec2 v2);
    /// c lies ahead of a towards b, and no farther from a than b is.
    static bool IsBetween(pw::Vec2 a, pw::Vec2 b, pw::Vec2 c);

    /// The four ends as they stand now; false while an end is missing.
    bool IsIntersecting() const;

    static void RegisterFields();

    pw::Ref<pw::Transform> vector1Start;
    pw::Ref<pw::Transform> vector1End;
    pw::Ref<pw::Transform> vector2Start;
    pw::Ref<pw::Transform> vector2End;
    /// Two positions each; they get their own unlit colour materials when the probe starts.
    pw::Ref<pw::LineVisual> lineRenderer1;
    pw::Ref<pw::LineVisual> lineRenderer2;

protected:
    void whenStarted() override;
    void everyFrame() override;

private:
    std::shared_ptr<pw::Material> _material1;
    std::shared_ptr<pw::Material> _material2;
};

} // namespace GameAssets::Scripts::GamePlay
