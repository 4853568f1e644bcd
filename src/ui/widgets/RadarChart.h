/// A radar (spider) chart: one point per axis, as far out toward the axis's maximum marker as its value is
/// toward the axis's maximum, filled in one colour as a fan from the first point. The fan's triangles are
/// fixed for six axes: (0, 1, 2), (0, 2, 3), (0, 3, 4), (0, 4, 5); a chart with fewer points draws those of
/// them that it has.
#pragma once

#include <vector>

#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/MeshGraphic.h"

namespace Zorlo::Engine {
class RectTransform;
}

namespace Zorlo::UI {

class RadarChart final : public Engine::Graphic, public Engine::MeshGraphic {
public:
    /// The triangles of the fan, three corners each.
    static constexpr int32_t kTriangles[4][3] = {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}, {0, 4, 5}};

    /// Takes the three lists, one entry per axis, and the colour; then refresh.
    void Init(std::vector<float> nowValues, std::vector<float> maxValue,
              std::vector<Handle<Engine::RectTransform>> maxPoints, Engine::Color color);
    /// Works the points out again from the markers' anchored positions. Throws when a list is shorter than
    /// the markers.
    void refresh();

    const std::vector<Engine::Vector3>& vertexes() const { return m_vertexes; }
    Engine::Color chartColor() const { return m_color; }

    const std::vector<Engine::UiVertex>& CurrentQuads() override;
    const Engine::Texture* QuadTexture() const override { return nullptr; }

    void VisitFields(Engine::FieldVisitor& visit) override;

private:
    std::vector<Handle<Engine::RectTransform>> m_maxPoints;
    std::vector<float> m_maxValue;
    std::vector<float> m_values;
    std::vector<Engine::Vector3> m_vertexes;
    /// Set and never read, as the chart is drawn afresh whenever it is asked.
    bool m_isDirty = true;
    Engine::Color m_color{1, 1, 1, 1};
    /// Each triangle as a quad whose last corner repeats its third.
    std::vector<Engine::UiVertex> m_quads;
};

}  // namespace Zorlo::UI
