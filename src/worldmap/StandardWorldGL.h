/// The world map's optional grid: the edges of every diamond cell and the outline of the map, thin
/// translucent lines drawn right after the camera beside it has drawn the map. Only the lines near the
/// camera's centre cell are drawn, each cut to a box around that cell, so that a frame draws at most 80 of
/// the 3004. The player switches it with the preference "world_grid_line", and the settings screen raises
/// SetOpenWorldGlLine after changing it. Main thread only.
#pragma once

#include <vector>

#include "engine/graphics/Color.h"
#include "engine/graphics/ImmediateLines.h"
#include "framework/core/events/IEvent.h"
#include "framework/core/facades/XBehaviour.h"

namespace Zorlo::Engine {
struct Material;
}

namespace Zorlo {

class MapCameraView;

class StandardWorldGL final : public XBehaviour, public Engine::PostRenderer {
public:
    /// A line on the ground, y = 0.
    struct Line {
        Engine::Vector3 p1{0};
        Engine::Vector3 p2{0};
    };

    static constexpr float unitWidth = 2.0f;
    static constexpr float unitHeight = 1.0f;
    static constexpr int32_t wCount = 1000;
    static constexpr int32_t halfCount = 500;
    /// Lines of each family of edges.
    static constexpr int32_t kEdges = 1500;
    /// Lines of each family drawn either side of the one through the centre cell.
    static constexpr int32_t kNearEdges = 19;
    static constexpr Engine::Color kLineColor{0.39f, 0.3f, 0.3f, 0.19f};

    /// Edge n of the cells falling to the right, on z = -0.5x + (n - 499.5), and edge m of those rising to
    /// the right, on z = 0.5x - (m + 0.5): each the part inside the map, from its first point to its last.
    static Line FallingEdge(int32_t n);
    static Line RisingEdge(int32_t m);

    /// Where the camera looks, for which lines are near. Without it the centre is cell (0, 0), as the map
    /// answers without a camera.
    void SetCameraView(const MapCameraView* view) { m_view = view; }

    /// Shows the lines when the preference is not 0; the event's data is not read.
    void OnSetOpenWorldGlLine(const EventPtr& event);
    /// Fills the tables, once.
    void InitLines();
    /// Makes the material, once: lines of the vertex colour that blend by alpha and write no depth.
    void CreateLineMaterial();
    /// The lines near the camera's centre cell, each cut to the box around it.
    void OptimizeLines(Engine::ImmediateLines& lines) const;
    /// Every line of the tables, uncut; the same lines computed as they are drawn.
    void DrawLines(Engine::ImmediateLines& lines) const;
    void DrawMapMeshLine(Engine::ImmediateLines& lines) const;

    const std::vector<Line>& FallingEdges() const { return m_tl2Br; }
    const std::vector<Line>& RisingEdges() const { return m_tr2Bl; }
    const std::vector<Line>& Outline() const { return m_box; }
    Handle<Engine::Material> LineMaterial() const { return lineMaterial; }

    bool ShowOnScene = false;
    bool ShowOnDisplay = false;
    Engine::Color LineColor = kLineColor;
    bool drawBox = false;

private:
    void OnStart() override;
    void OnDestroy() override;
    void OnPostRender(const Engine::Camera& camera, Engine::ImmediateLines& lines) override;

    std::vector<Line> m_tl2Br;
    std::vector<Line> m_tr2Bl;
    std::vector<Line> m_box;
    Handle<Engine::Material> lineMaterial;
    const MapCameraView* m_view = nullptr;
};

}  // namespace Zorlo
