#pragma once
// Flies its object along a chain of parabolic arcs through the points under `parabolaRoot`, at a
// constant speed along the arcs' chords. NextParabola is true only on the frame in which the object
// passed into another arc. With `pathLine` set, the path is drawn into that line when it starts.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Ray.h"
#include "engine/math/Vec3.h"
#include "game/helpers/Parabola2D.h"
#include "game/helpers/Parabola3D.h"
#include "game/helpers/ParabolaFly.h"

#include <cstddef>
#include <limits>
#include <memory>
#include <vector>

namespace pw {
class LineVisual;
class SceneObject;
} // namespace pw

namespace GameAssets::Scripts::GameHelper {

class ParabolaHelper : public pw::Component {
public:
    using Parabola2D = GameHelper::Parabola2D;
    using Parabola3D = GameHelper::Parabola3D;
    using ParabolaFly = GameHelper::ParabolaFly;

    static constexpr float STOPPED = std::numeric_limits<float>::max();
    static constexpr int ACCURACY = 50;

    /// Restarts the flight from point 0.
    void FollowParabola();
    /// The next frame ends following.
    void StopFollow() { _animationTime = STOPPED; }
    void RefreshTransforms(float spd);
    pw::Vec3 GetPositionAtTime(float time) const;
    float GetDuration() const;
    std::vector<pw::Ref<pw::Transform>> GetPoints() const;
    /// The highest point of one arc; std::out_of_range without such an arc.
    pw::Vec3 GetHighestPoint(std::size_t parabolaIndex) const;
    bool NextParabola() const { return _nextParabola; }
    bool Following() const { return animation; }
    bool HasPath() const { return _parabolaFly != nullptr; }

    /// The point's distance from the ray's line.
    static float DistanceToLine(const pw::Ray& ray, pw::Vec3 point);
    /// The foot of the point on the ray's line, before or behind the origin alike.
    static pw::Vec3 ClosestPointInLine(const pw::Ray& ray, pw::Vec3 point);

    static void RegisterFields();

    /// The root whose descendants, sorted by name, are the path points (an odd number).
    pw::Ref<pw::SceneObject> parabolaRoot;
    /// World units per second along the chords; 0 or less counts as 1.
    float speed = 1.0f;
    /// Start following when the component starts.
    bool autostart = true;
    /// Following is on.
    bool animation = true;
    /// Where the path is drawn (ACCURACY segments, split at the joints of the arcs); none draws nothing.
    pw::Ref<pw::LineVisual> pathLine;

protected:
    void whenStarted() override;
    void everyFrame() override;

private:
    /// The chain under the root, or null (logged) when the root is missing or has an even count.
    std::unique_ptr<ParabolaFly> BuildChain() const;
    void DrawPath();

    std::unique_ptr<ParabolaFly> _gizmos;
    std::unique_ptr<ParabolaFly> _parabolaFly;
    float _animationTime = STOPPED;
    bool _nextParabola = false;
};

} // namespace GameAssets::Scripts::GameHelper
