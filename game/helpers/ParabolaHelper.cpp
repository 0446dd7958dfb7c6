/*
 * Moves its object along a chain of arcs by a clock of elapsed seconds. FollowParabola refreshes
 * the arcs' durations, rewinds the clock and puts the object on the first point; everyFrame then
 * advances the clock and asks the chain for the position. The drawn line has a chain of its own,
 * so refreshing it at speed 1 leaves the durations of the flight alone. Where no chain could be
 * built, the component stays idle and its getters fall back to plain defaults, except
 * GetHighestPoint, which throws.
 */
#include "game/helpers/ParabolaHelper.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/LineVisual.h"

#include <algorithm>
#include <stdexcept>

namespace GameAssets::Scripts::GameHelper {

void ParabolaHelper::RegisterFields() {
    pw::ComponentTypes::global()
        .add<ParabolaHelper>("ParabolaHelper")
        .field("parabolaRoot", &ParabolaHelper::parabolaRoot)
        .field("speed", &ParabolaHelper::speed)
        .field("autostart", &ParabolaHelper::autostart)
        .field("animation", &ParabolaHelper::animation)
        .field("pathLine", &ParabolaHelper::pathLine);
}

// An even number of points arrives here as an exception from the chain's constructor and leaves as
// null, so callers have one failure to test for. Zero points is an even count too, so a chain that
// exists has a first point.
std::unique_ptr<ParabolaFly> ParabolaHelper::BuildChain() const {
    const pw::SceneObject* root = parabolaRoot.get();
    if (!root) {
        pw::Log::error("parabola: [" + object().name() + "] has no parabolaRoot");
        return nullptr;
    }
    try {
        return std::make_unique<ParabolaFly>(root->transform());
    } catch (const std::invalid_argument& e) {
        pw::Log::error(e.what());
        return nullptr;
    }
}

void ParabolaHelper::whenStarted() {
    _parabolaFly = BuildChain();
    if (pathLine) DrawPath();
    if (autostart && _parabolaFly) {
        _parabolaFly->RefreshTransforms(speed);
        FollowParabola();
    }
}

void ParabolaHelper::FollowParabola() {
    if (!_parabolaFly) return;
    _parabolaFly->RefreshTransforms(speed);
    _animationTime = 0.0f;
    if (const pw::Transform* first = _parabolaFly->Points().front().get()) transform().setPosition(first->position());
    animation = true;
}

void ParabolaHelper::everyFrame() {
    // Cleared ahead of the early return, so the flag cannot stay set once following has ended.
    _nextParabola = false;
    if (!animation || !_parabolaFly) return;
    const float duration = _parabolaFly->GetDuration();
    if (_animationTime < duration) {
        // The arc has to be looked up before the clock moves; comparing it with the arc afterwards
        // is what reveals a crossed joint.
        const std::size_t before = _parabolaFly->GetParabolaIndexAtTime(_animationTime);
        _animationTime += world().clock().deltaTime;
        const std::size_t after = _parabolaFly->GetParabolaIndexAtTime(_animationTime);
        transform().setPosition(_parabolaFly->GetPositionAtTime(_animationTime));
        // The frame that overshoots the end still places the object, using the excess time on the
        // last arc. The frame after it switches following off, and StopFollow reaches the same
        // branch through its huge clock value.
        _nextParabola = before != after;
    } else if (_animationTime > duration) {
        _animationTime = STOPPED;
        animation = false;
    }
}

// The stand-in for the editor's drawing: ACCURACY straight pieces from point 0 to the path's end,
// split once more where one arc meets the next, so that the line passes through every joint
// instead of cutting the corner between two arcs.
void ParabolaHelper::DrawPath() {
    pw::LineVisual* line = pathLine.get();
    if (!_gizmos) _gizmos = BuildChain();
    if (!line || !_gizmos || _gizmos->ArcCount() == 0) return;
    _gizmos->RefreshTransforms(1.0f);
    const float duration = _gizmos->GetDuration();
    std::vector<float> times;
    // Chords of 1 and 2 units at speed 1 last 3 seconds, so the samples lie 0.06 apart and the
    // joint at 1 falls between 0.96 and 1.02. The end of the last arc is left out of the joints
    // below because the final sample covers it.
    for (int i = 1; i <= ACCURACY; ++i) times.push_back(duration * static_cast<float>(i) / ACCURACY);
    float joint = 0.0f;
    for (std::size_t j = 0; j + 1 < _gizmos->ArcCount(); ++j) {
        joint += _gizmos->PartDuration(j);
        times.push_back(joint);
    }
    // The joints were appended after the even samples; unsorted, the line would run back from the
    // end of the path to each of them.
    std::sort(times.begin(), times.end());
    line->positions.clear();
    line->positions.push_back(_gizmos->Points().front()->position());
    for (float time : times) line->positions.push_back(_gizmos->GetPositionAtTime(time));
}

// The clock keeps its value, so a new speed during a flight makes the same elapsed time stand for
// another place on the path.
void ParabolaHelper::RefreshTransforms(float spd) {
    if (_parabolaFly) _parabolaFly->RefreshTransforms(spd);
}

pw::Vec3 ParabolaHelper::GetPositionAtTime(float time) const {
    return _parabolaFly ? _parabolaFly->GetPositionAtTime(time) : transform().position();
}

float ParabolaHelper::GetDuration() const { return _parabolaFly ? _parabolaFly->GetDuration() : 0.0f; }

std::vector<pw::Ref<pw::Transform>> ParabolaHelper::GetPoints() const {
    return _parabolaFly ? _parabolaFly->Points() : std::vector<pw::Ref<pw::Transform>>{};
}

pw::Vec3 ParabolaHelper::GetHighestPoint(std::size_t parabolaIndex) const {
    if (!_parabolaFly) throw std::out_of_range("parabola: no path to take arc " + std::to_string(parabolaIndex) + " from");
    return _parabolaFly->GetHighestPoint(parabolaIndex);
}

float ParabolaHelper::DistanceToLine(const pw::Ray& ray, pw::Vec3 point) {
    // This is a distance for a direction of length 1. A ray from the origin along x and the point
    // (3, 4, 0) give 4, and ClosestPointInLine gives (3, 0, 0).
    return pw::Vec3::cross(ray.direction, point - ray.origin).length();
}

pw::Vec3 ParabolaHelper::ClosestPointInLine(const pw::Ray& ray, pw::Vec3 point) {
    return ray.origin + ray.direction * pw::Vec3::dot(ray.direction, point - ray.origin);
}

} // namespace GameAssets::Scripts::GameHelper
