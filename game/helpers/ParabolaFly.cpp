/*
 * Turns the named points under a root into a chain of arcs and answers where the path is at a
 * given time. The constructor fixes the points and their order once; RefreshTransforms then reads
 * their positions, fills the arcs and sets the time each one takes. Time queries walk those
 * durations to find an arc and ask it for a position by length. Until the first refresh the arcs
 * are empty, so GetPositionAtTime answers with the first point and GetHighestPoint throws.
 */
#include "game/helpers/ParabolaFly.h"

#include "engine/core/SceneObject.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace GameAssets::Scripts::GameHelper {
namespace {

// A switched-off object is no point, and nor is anything under it.
void collectActiveDescendants(const pw::Transform& t, std::vector<pw::Transform*>& out) {
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        pw::Transform& child = t.child(i);
        if (!child.object().ownActive()) continue;
        out.push_back(&child);
        collectActiveDescendants(child, out);
    }
}

} // namespace

ParabolaFly::ParabolaFly(const pw::Transform& root) {
    std::vector<pw::Transform*> found;
    collectActiveDescendants(root, found);
    // Ordinal name order is the path order; equal names keep their place in the tree.
    std::stable_sort(found.begin(), found.end(),
                     [](const pw::Transform* p, const pw::Transform* q) { return p->object().name() < q->object().name(); });
    // Zero counts as even, so size() - 1 below cannot wrap. Five points give (5 - 1) / 2 = 2 arcs,
    // which share the point at index 2.
    if (found.size() % 2 == 0) throw std::invalid_argument("ParabolaRoot needs odd number of points");
    for (pw::Transform* t : found) points.emplace_back(t);
    const std::size_t arcs = (points.size() - 1) / 2;
    _parabolas.resize(arcs);
    _partDuration.assign(arcs, 0.0f);
}

void ParabolaFly::RefreshTransforms(float speed) {
    if (points.empty()) return;
    const float pace = speed > 0.0f ? speed : 1.0f;
    _completeDuration = 0.0f;
    for (std::size_t j = 0; j < _parabolas.size(); ++j) {
        if (!_parabolas[j]) _parabolas[j].emplace();
        const pw::Transform* a = points[2 * j].get();
        const pw::Transform* b = points[2 * j + 1].get();
        const pw::Transform* c = points[2 * j + 2].get();
        // A point destroyed since keeps its arc where it was last read.
        if (a && b && c) _parabolas[j]->Set(a->position(), b->position(), c->position());
        // Worked out even for an arc that kept its old points, so a new speed applies to the whole
        // path.
        _partDuration[j] = _parabolas[j]->Length() / pace;
        _completeDuration += _partDuration[j];
    }
}

ParabolaFly::ArcTime ParabolaFly::GetParabolaIndexAndTime(float time) const {
    ArcTime at{0, time};
    // The last arc is never left, so excess time stays with it. With durations 2 and 3, time 2.5
    // gives arc 1 at 0.5 and time 6 gives arc 1 at 4; exactly 2 still belongs to arc 0.
    while (at.index + 1 < _parabolas.size() && _partDuration[at.index] < at.time) {
        at.time -= _partDuration[at.index];
        ++at.index;
    }
    return at;
}

pw::Vec3 ParabolaFly::GetPositionAtTime(float time) const {
    // A refresh fills all arcs in one pass, so testing the first is enough.
    if (_parabolas.empty() || !_parabolas.front()) {
        const pw::Transform* only = points.empty() ? nullptr : points.front().get();
        return only ? only->position() : pw::Vec3{};
    }
    const ArcTime at = GetParabolaIndexAndTime(time);
    const Parabola3D& arc = *_parabolas[at.index];
    const float duration = _partDuration[at.index];
    // An arc of no length takes no time; its start stands for all of it.
    const float length = duration > 0.0f ? at.time / duration * arc.Length() : 0.0f;
    return arc.GetPositionAtLength(length);
}

pw::Vec3 ParabolaFly::GetHighestPoint(std::size_t parabolaIndex) const {
    if (parabolaIndex >= _parabolas.size() || !_parabolas[parabolaIndex]) {
        throw std::out_of_range("parabola " + std::to_string(parabolaIndex) + " of a path with " +
                                std::to_string(_parabolas.size()) + " arcs");
    }
    return _parabolas[parabolaIndex]->GetHighestPoint();
}

} // namespace GameAssets::Scripts::GameHelper
