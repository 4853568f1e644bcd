/*
 * Leaves a trail of timed points behind a moving object. Each late update first drops the points
 * that are too old, then, while emitting, lays a new one if the object has moved far enough.
 * Points are appended only, so they stay sorted oldest first, which the aging relies on.
 */
#include <glm/geometric.hpp>

#include "engine/graphics/Renderers.h"
#include "engine/platform/Time.h"
#include "engine/resources/FieldVisitor.h"

namespace Zorlo::Engine {

void TrailRenderer::VisitFields(FieldVisitor& visit) {
    Renderer::VisitFields(visit);
    visit("time", time);
    visit("startWidth", startWidth);
    visit("endWidth", endWidth);
    visit("startColor", startColor);
    visit("endColor", endColor);
    visit("minVertexDistance", minVertexDistance);
    visit("emitting", emitting);
}

void TrailRenderer::Clear() { m_points.clear(); }

glm::vec3 TrailRenderer::GetPosition(int32_t index) const {
    return m_points.at(static_cast<size_t>(index)).position;
}

// An object taken again from a pool must not draw a band from where it was last used.
void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    Clear();
}

void TrailRenderer::OnLateUpdate() {
    const double now = Time::Seconds();
    // Aging comes before the emitting check, so a trail that has stopped emitting still fades out.
    Age(now);
    if (!emitting)
        return;
    const glm::vec3 position = GetTransform().Position();
    if (m_points.empty() || !(glm::distance(m_points.back().position, position) < minVertexDistance))
        m_points.push_back({position, now});
}

void TrailRenderer::Age(double now) {
    const double oldest = now - static_cast<double>(time);
    size_t expired = 0;
    // A point exactly `time` seconds old has expired.
    while (expired < m_points.size() && !(m_points[expired].laidAt > oldest))
        ++expired;
    m_points.erase(m_points.begin(), m_points.begin() + static_cast<ptrdiff_t>(expired));
}

}  // namespace Zorlo::Engine
