/*
 * Builds the grid's lines and draws those near the camera's centre after each camera pass.
 * OnPostRender first makes sure that the line tables and the material exist, then draws if
 * ShowOnDisplay is set, a flag that OnSetOpenWorldGlLine reads from the preferences. FallingEdge
 * and RisingEdge compute one line from its number, and OptimizeLines relies on neighbouring
 * numbers being neighbouring lines to pick a short range from each table.
 */
#include "worldmap/StandardWorldGL.h"

#include <algorithm>
#include <array>

#include "engine/graphics/Material.h"
#include "framework/core/PlayerPrefUtils.h"
#include "framework/core/events/ColdEvent.h"
#include "worldmap/MapTerrainSources.h"
#include "worldmap/MapUtil.h"

namespace Zorlo {

namespace {

constexpr std::string_view kLineShader = "Lines";
constexpr float kTop = 0;
constexpr float kBottom = -MapUtil::MapHeight;
constexpr float kLeft = 0;
constexpr float kRight = MapUtil::MapWidth;

float Whole(int32_t value) { return static_cast<float>(value); }

/// The map's outline: bottom, right side, top and left side.
std::array<StandardWorldGL::Line, 4> MapOutline() {
    return {{{{kLeft, 0, kBottom}, {kRight, 0, kBottom}},
             {{kRight, 0, kBottom}, {kRight, 0, kTop}},
             {{kRight, 0, kTop}, {kLeft, 0, kTop}},
             {{kLeft, 0, kTop}, {kLeft, 0, kBottom}}}};
}

}  // namespace

// The falling edges start on the left side, then on the top; they end on the bottom, then on the right.
StandardWorldGL::Line StandardWorldGL::FallingEdge(int32_t n) {
    // The end points lie on the line given in the header only if kBottom is -500.5 and kRight is
    // 2001; a change of the map's size needs new offsets here and in RisingEdge. Edge 0 cuts the
    // bottom left corner, from (0, -499.5) to (2, -500.5).
    if (n < halfCount)
        return {{kLeft, 0, Whole(n) - 499.5f}, {2 * Whole(n + 1), 0, kBottom}};
    if (n < wCount) {
        const int32_t j = n - halfCount;
        return {{2 * Whole(j) + 1, 0, kTop}, {2 * Whole(j) + 1002, 0, kBottom}};
    }
    // From here on the edges leave through the right side: edge 1000 runs from x = 1001 on the top
    // to z = -500 on the right.
    const int32_t k = n - wCount;
    return {{2 * Whole(k) + 1001, 0, kTop}, {kRight, 0, Whole(k) - 500}};
}

// The rising edges start on the top, then on the bottom; they end on the left side, then on the bottom,
// then on the right.
StandardWorldGL::Line StandardWorldGL::RisingEdge(int32_t m) {
    // Edge 0 cuts the top left corner, from x = 1 on the top to z = -0.5 on the left side.
    if (m < halfCount)
        return {{2 * Whole(m) + 1, 0, kTop}, {kLeft, 0, -(Whole(m) + 0.5f)}};
    if (m < wCount)
        return {{2 * Whole(m) + 1, 0, kTop}, {2 * Whole(m) - 1000, 0, kBottom}};
    const int32_t l = m - wCount;
    return {{2 * Whole(l) + 1000, 0, kBottom}, {kRight, 0, -Whole(l)}};
}

void StandardWorldGL::OnStart() {
    ColdEvent::RegisterEvent(ColdEventId::SetOpenWorldGlLine,
                             Bind<&StandardWorldGL::OnSetOpenWorldGlLine>(*this));
    // Reads the preference once at the start, as the event comes only after a change; the handler
    // ignores its argument, so null will do.
    OnSetOpenWorldGlLine(nullptr);
    LineColor = kLineColor;
}

void StandardWorldGL::OnDestroy() {
    ColdEvent::UnregisterEvent(ColdEventId::SetOpenWorldGlLine,
                               Bind<&StandardWorldGL::OnSetOpenWorldGlLine>(*this));
    if (lineMaterial)
        lineMaterial->DestroyNow();
}

void StandardWorldGL::OnSetOpenWorldGlLine(const EventPtr& /*event*/) {
    ShowOnDisplay = PlayerPrefUtils::GetInt(PlayerPrefUtils::WORLD_GRID_LINE, 0) != 0;
}

void StandardWorldGL::OnPostRender(const Engine::Camera& /*camera*/, Engine::ImmediateLines& lines) {
    // Runs with the grid switched off too, so the tables and the material are ready when it is
    // switched on. After the first frame both calls return at once.
    InitLines();
    CreateLineMaterial();
    if (ShowOnDisplay)
        OptimizeLines(lines);
}

void StandardWorldGL::InitLines() {
    // The outline stands for all three tables, which are filled together in this call.
    if (!m_box.empty())
        return;
    const std::array<Line, 4> outline = MapOutline();
    m_box.assign(outline.begin(), outline.end());
    m_tl2Br.resize(kEdges);
    m_tr2Bl.resize(kEdges);
    for (int32_t n = 0; n < kEdges; ++n) {
        m_tl2Br[static_cast<size_t>(n)] = FallingEdge(n);
        m_tr2Bl[static_cast<size_t>(n)] = RisingEdge(n);
    }
}

void StandardWorldGL::CreateLineMaterial() {
    if (lineMaterial)
        return;
    Engine::Material& material = Engine::Object::Create<Engine::Material>();
    material.SetName("StandardWorldGL lines");
    material.shader = std::string(kLineShader);
    lineMaterial = material;
}

// The falling edge through the centre cell is about a, the rising one about b.
void StandardWorldGL::OptimizeLines(Engine::ImmediateLines& lines) const {
    if (m_box.empty())
        return;
    const XVector2 centre = m_view ? m_view->GetCameraCenterLogic() : XVector2{0, 0};
    // For the centre cell (100, 200), a is 100 + 800 / 2 = 500 and b is 100 + 200 / 2 = 200.
    const int32_t a = centre.x + (wCount - centre.y) / 2;
    const int32_t b = centre.x + centre.y / 2;
    lines.Begin(lineMaterial.Get(), LineColor);
    const auto cut = [&](const Line& line) {
        Engine::Vector3 rp0{0};
        Engine::Vector3 rp1{0};
        // A line for which this returns false is left out.
        if (MapUtil::OptimizeLine(centre, line.p1, line.p2, rp0, rp1))
            lines.Add(rp0, rp1);
    };
    for (const Line& line : m_box)
        cut(line);
    // With a = 500 this draws edges 481 to 518, 38 lines; two families and the outline make the 80
    // at most. Clamping both ends keeps the index inside the table near the border and leaves an
    // empty range when a is far outside.
    for (int32_t n = std::clamp(a - kNearEdges, 0, kEdges); n < std::clamp(a + kNearEdges, 0, kEdges); ++n)
        cut(m_tl2Br[static_cast<size_t>(n)]);
    for (int32_t m = std::clamp(b - kNearEdges, 0, kEdges); m < std::clamp(b + kNearEdges, 0, kEdges); ++m)
        cut(m_tr2Bl[static_cast<size_t>(m)]);
}

// Needs InitLines first, as empty tables draw nothing.
void StandardWorldGL::DrawLines(Engine::ImmediateLines& lines) const {
    lines.Begin(lineMaterial.Get(), LineColor);
    for (const std::vector<Line>* table : {&m_box, &m_tl2Br, &m_tr2Bl}) {
        for (const Line& line : *table)
            lines.Add(line.p1, line.p2);
    }
}

// Needs no tables, since it computes each of the 3004 lines anew at every call.
void StandardWorldGL::DrawMapMeshLine(Engine::ImmediateLines& lines) const {
    lines.Begin(lineMaterial.Get(), LineColor);
    for (int32_t n = 0; n < kEdges; ++n) {
        const Line falling = FallingEdge(n);
        const Line rising = RisingEdge(n);
        lines.Add(falling.p1, falling.p2);
        lines.Add(rising.p1, rising.p2);
    }
    for (const Line& line : MapOutline())
        lines.Add(line.p1, line.p2);
}

}  // namespace Zorlo
