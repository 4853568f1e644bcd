#include "engine/tween/PathTween.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>

namespace Zorlo::Engine {

namespace {

/// The point at `share` of the stretch from `from` to `to`, shaped by the points on either side.
Vector3 CatmullRom(Vector3 before, Vector3 from, Vector3 to, Vector3 after, float share) {
    const float square = share * share;
    const float cube = square * share;
    return 0.5f *
           (2.0f * from + (to - before) * share + (2.0f * before - 5.0f * from + 4.0f * to - after) * square +
            (3.0f * from - before - 3.0f * to + after) * cube);
}

std::vector<Vector3> CurveThrough(const std::vector<Vector3>& points) {
    std::vector<Vector3> curve;
    const size_t last = points.size() - 1;
    for (size_t i = 0; i < last; ++i) {
        const Vector3 before = points[i == 0 ? 0 : i - 1];
        const Vector3 after = points[std::min(i + 2, last)];
        curve.push_back(points[i]);
        for (int32_t k = 1; k < PathTween::kSubdivisionsPerSegment; ++k) {
            const float share = static_cast<float>(k) / PathTween::kSubdivisionsPerSegment;
            curve.push_back(CatmullRom(before, points[i], points[i + 1], after, share));
        }
    }
    curve.push_back(points[last]);
    return curve;
}

}  // namespace

PathTween::PathTween(Transform& transform, std::vector<Vector3> waypoints, float seconds)
    : Tween(transform),
      m_transform(transform),
      m_waypoints(std::move(waypoints)),
      m_seconds(std::max(0.0, static_cast<double>(seconds))) {}

// A point that repeats the one before it is left out: the curve would loop around it.
void PathTween::Begin() {
    std::vector<Vector3> points{m_transform->Position()};
    for (const Vector3 waypoint : m_waypoints) {
        if (waypoint != points.back())
            points.push_back(waypoint);
    }
    m_curve = CurveThrough(points);
    m_reach = {0};
    for (size_t i = 1; i < m_curve.size(); ++i)
        m_reach.push_back(m_reach.back() + glm::distance(m_curve[i - 1], m_curve[i]));
}

void PathTween::ShowAt(double seconds) {
    const double progress = m_seconds > 0 ? seconds / m_seconds : 1;
    const auto distance = static_cast<float>(Eased(progress) * static_cast<double>(m_reach.back()));
    // The first end beyond the distance. The end before it lies at or short of the distance, so the piece
    // between the two has a length.
    const auto beyond = std::upper_bound(m_reach.begin(), m_reach.end(), distance);
    if (beyond == m_reach.end())
        return m_transform->SetPosition(m_curve.back());
    const auto end = static_cast<size_t>(beyond - m_reach.begin());
    const float share = (distance - m_reach[end - 1]) / (m_reach[end] - m_reach[end - 1]);
    m_transform->SetPosition(glm::mix(m_curve[end - 1], m_curve[end], share));
}

}  // namespace Zorlo::Engine
