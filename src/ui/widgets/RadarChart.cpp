/*
 * Turns axis values into points and the points into quads for drawing. Init stores the lists and
 * calls refresh, which places the points; CurrentQuads builds its output from those points on each
 * request. Changed values or moved markers therefore show only after another refresh.
 */
#include "ui/widgets/RadarChart.h"

#include "engine/resources/FieldVisitor.h"
#include "engine/ui/RectTransform.h"

namespace Zorlo::UI {

void RadarChart::Init(std::vector<float> nowValues, std::vector<float> maxValue,
                      std::vector<Handle<Engine::RectTransform>> maxPoints, Engine::Color color) {
    m_values = std::move(nowValues);
    m_maxValue = std::move(maxValue);
    m_maxPoints = std::move(maxPoints);
    m_color = color;
    m_vertexes.assign(m_maxPoints.size(), Engine::Vector3(0));
    refresh();
}

void RadarChart::refresh() {
    m_vertexes.resize(m_maxPoints.size());
    for (size_t i = 0; i < m_maxPoints.size(); ++i) {
        // A null marker puts its point at the origin. Otherwise the marker's position is scaled by
        // value over maximum: 30 of 60 with a marker at (0, 100) gives (0, 50).
        const Engine::Vector2 atMax =
            m_maxPoints[i] ? m_maxPoints[i]->AnchoredPosition() : Engine::Vector2(0);
        const Engine::Vector2 point = atMax * (m_values.at(i) / m_maxValue.at(i));
        m_vertexes[i] = Engine::Vector3(point, 0);
    }
    m_isDirty = true;
}

const std::vector<Engine::UiVertex>& RadarChart::CurrentQuads() {
    m_quads.clear();
    for (const auto& triangle : kTriangles) {
        // The third corner is the highest index of its triangle and rises from row to row, so the
        // first one out of range ends the fan. Five points give three triangles, and fewer than
        // three points give none.
        if (static_cast<size_t>(triangle[2]) >= m_vertexes.size())
            break;
        for (const int32_t corner : {triangle[0], triangle[1], triangle[2], triangle[2]})
            m_quads.push_back({Engine::Vector2(m_vertexes[static_cast<size_t>(corner)]), {0, 0}, m_color});
    }
    return m_quads;
}

void RadarChart::VisitFields(Engine::FieldVisitor& visit) {
    Graphic::VisitFields(visit);
    visit("m_maxPoints", m_maxPoints);
    visit("m_maxValue", m_maxValue);
    visit("m_values", m_values);
    visit("m_color", m_color);
}

}  // namespace Zorlo::UI
