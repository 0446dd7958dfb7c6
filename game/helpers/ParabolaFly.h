#pragma once
// The chain of arcs of a parabola path: the active descendants of a root object (a switched-off one
// and everything under it are left out), sorted by name, give the points (0, 1, 2 the first arc,
// 2, 3, 4 the next ...), and each arc takes its chord length divided by the speed. RefreshTransforms reads the points' positions; the arcs keep them until the next one.

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec3.h"
#include "game/helpers/Parabola3D.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace GameAssets::Scripts::GameHelper {

class ParabolaFly {
public:
    struct ArcTime {
        std::size_t index = 0;
        /// Seconds into that arc.
        float time = 0.0f;
    };

    /// Throws std::invalid_argument ("ParabolaRoot needs odd number of points") for an even count.
    explicit ParabolaFly(const pw::Transform& root);

    /// A speed of 0 or less counts as 1.
    void RefreshTransforms(float speed);
    std::size_t GetParabolaIndexAtTime(float time) const { return GetParabolaIndexAndTime(time).index; }
    /// The arc at `time` and the time within it; past the end: the last arc, with the excess.
    ArcTime GetParabolaIndexAndTime(float time) const;
    /// A path without arcs (one point) stays on its point.
    pw::Vec3 GetPositionAtTime(float time) const;
    float GetDuration() const { return _completeDuration; }
    /// Throws std::out_of_range for an index that is no arc.
    pw::Vec3 GetHighestPoint(std::size_t parabolaIndex) const;

    std::size_t ArcCount() const { return _parabolas.size(); }
    const std::vector<pw::Ref<pw::Transform>>& Points() const { return points; }
    float PartDuration(std::size_t index) const { return _partDuration.at(index); }

private:
    std::vector<pw::Ref<pw::Transform>> points;
    std::vector<std::optional<Parabola3D>> _parabolas;
    std::vector<float> _partDuration;
    float _completeDuration = 0.0f;
};

} // namespace GameAssets::Scripts::GameHelper
