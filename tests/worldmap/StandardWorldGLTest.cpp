#include <gmock/gmock.h>

#include <cmath>

#include "engine/Loop.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/ScreenCapture.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"
#include "engine/scene/SceneObject.h"
#include "engine/sdl/SdlBackEnd.h"
#include "framework/core/PlayerPrefUtils.h"
#include "framework/core/events/ColdEvent.h"
#include "support/Fixtures.h"
#include "support/OffscreenScreen.h"
#include "worldmap/MapTerrainSources.h"
#include "worldmap/MapUtil.h"
#include "worldmap/StandardWorldGL.h"

namespace Zorlo {
namespace {

using Engine::SceneObject;
using Engine::Vector3;
using Line = StandardWorldGL::Line;

/// Whether the point lies on the line's segment, within rounding.
bool Covers(const Line& line, Vector3 point) {
    const Vector3 along = line.p2 - line.p1;
    const Vector3 to = point - line.p1;
    const float t = glm::dot(to, along) / glm::dot(along, along);
    return t >= -1e-6f && t <= 1 + 1e-6f && glm::length(to - along * t) < 1e-3f;
}

// A falling edge (from the top corner to the right one, or the left to the bottom) lies on
// z = -0.5x + (n - 499.5), a rising one on z = 0.5x - (m + 0.5), each cut at the map's sides.
class StandardWorldGLLinesTest : public Testing::EngineTest {};

TEST_F(StandardWorldGLLinesTest, TheTwoFamiliesHoldTheEdgesOfEveryCellAndTheOutlineRunsRound) {
    SceneObject& object = SceneObject::Create("Camera");
    StandardWorldGL& grid = object.AddComponent<StandardWorldGL>();
    grid.InitLines();
    ASSERT_EQ(grid.FallingEdges().size(), 1500U);
    ASSERT_EQ(grid.RisingEdges().size(), 1500U);
    EXPECT_EQ(grid.FallingEdges()[0].p1, Vector3(0, 0, -499.5f));
    EXPECT_EQ(grid.FallingEdges()[0].p2, Vector3(2, 0, -500.5f));
    EXPECT_EQ(grid.RisingEdges()[1499].p1, Vector3(1998, 0, -500.5f));
    EXPECT_EQ(grid.RisingEdges()[1499].p2, Vector3(2001, 0, -499));
    ASSERT_EQ(grid.Outline().size(), 4U);
    for (size_t side = 0; side < 4; ++side)
        EXPECT_EQ(grid.Outline()[side].p2, grid.Outline()[(side + 1) % 4].p1);
    EXPECT_EQ(grid.Outline()[0].p1, Vector3(0, 0, -500.5f));
    EXPECT_EQ(grid.Outline()[1].p2, Vector3(2001, 0, 0));

    for (const XVector2 cell : {XVector2(0, 0), XVector2(999, 0), XVector2(0, 999), XVector2(999, 999),
                                XVector2(500, 501), XVector2(13, 2), XVector2(998, 3)}) {
        const Vector3 c = MapUtil::TileToWorldPosRef(cell);
        const Vector3 top = c + Vector3(0, 0, 0.5f), right = c + Vector3(1, 0, 0);
        const Vector3 bottom = c - Vector3(0, 0, 0.5f), left = c - Vector3(1, 0, 0);
        for (const auto& [from, to] : {std::pair(top, right), std::pair(left, bottom)}) {
            const float n = from.z + 0.5f * from.x + 499.5f;
            ASSERT_EQ(n, std::round(n));
            const Line& edge = grid.FallingEdges().at(static_cast<size_t>(n));
            EXPECT_TRUE(Covers(edge, from) && Covers(edge, to)) << cell.x << ", " << cell.y << ": " << n;
            EXPECT_EQ(StandardWorldGL::FallingEdge(static_cast<int32_t>(n)).p1, edge.p1);
        }
        for (const auto& [from, to] : {std::pair(left, top), std::pair(bottom, right)}) {
            // The last cell's bottom right edge, between the map's bottom and right sides, would be a 1501st.
            if (cell == XVector2(999, 999) && from == bottom)
                continue;
            const float m = 0.5f * from.x - from.z - 0.5f;
            ASSERT_EQ(m, std::round(m));
            const Line& edge = grid.RisingEdges().at(static_cast<size_t>(m));
            EXPECT_TRUE(Covers(edge, from) && Covers(edge, to)) << cell.x << ", " << cell.y << ": " << m;
            EXPECT_EQ(StandardWorldGL::RisingEdge(static_cast<int32_t>(m)).p2, edge.p2);
        }
    }
}

class FixedCentre final : public MapCameraView {
public:
    XVector2 GetCameraCenterLogic() const override { return centre; }
    XVector2 centre{500, 500};
};

/// A map camera over cell (500, 500), looking straight down, on a screen of 160 x 80 pixels drawn
/// offscreen: 48 x 24 world units, 10 pixels to 3 units, over black.
class StandardWorldGLTest : public Testing::FrameworkTest {
protected:
    void SetUp() override {
        Engine::Screen() = {160, 80};
        Engine::Settings().antiAliasing = 0;
        std::string why;
        if (!(m_backEnd = Testing::OpenBackEnd(why)))
            GTEST_SKIP() << Testing::kNoGlContext << why;
        SceneObject& object = SceneObject::Create("Map camera");
        object.GetTransform().SetPosition(MapUtil::TileToWorldPosRef(m_centre.centre) + Vector3(0, 50, 0));
        object.GetTransform().SetRotation(MapUtil::LookRotation);
        Engine::Camera& camera = object.AddComponent<Engine::Camera>();
        camera.orthographic = true;
        camera.orthographicSize = 12;
        camera.backgroundColor = {0, 0, 0, 1};
        m_grid = &object.AddComponent<StandardWorldGL>();
        m_grid->SetCameraView(&m_centre);
    }

    void DrawOneFrame() {
        m_backEnd->BeginFrame();
        Engine::Loop::Step();
        m_backEnd->Present();
    }

    /// How many pixels of a row are lit within world units `from` to `to` of the screen's middle, either
    /// side; the brightest red of them.
    static int32_t LitBetween(float from, float to, int32_t row = 40, int32_t* brightest = nullptr) {
        const Bytes pixels = Engine::ReadScreenPixels(0, row, 160, 1);
        int32_t lit = 0;
        for (int32_t x = 0; x < 160; ++x) {
            const float away = std::abs((static_cast<float>(x) + 0.5f - 80) * 0.3f);
            const uint8_t red = pixels[static_cast<size_t>(4 * x)];
            if (away >= from && away < to && red > 0) {
                ++lit;
                if (brightest)
                    *brightest = std::max<int32_t>(*brightest, red);
            }
        }
        return lit;
    }

    std::unique_ptr<Engine::Sdl::SdlBackEnd> m_backEnd;
    FixedCentre m_centre;
    StandardWorldGL* m_grid = nullptr;
};

// The lines near the centre are cut 15.5 units either side of it; the map's outline is far away.
TEST_F(StandardWorldGLTest, TheGridShowsAroundTheCentreOnlyWhileThePreferenceIsOn) {
    DrawOneFrame();
    EXPECT_EQ(LitBetween(0, 24), 0);
    EXPECT_EQ(m_grid->FallingEdges().size(), 1500U);
    EXPECT_TRUE(m_grid->LineMaterial());

    PlayerPrefUtils::SetInt(PlayerPrefUtils::WORLD_GRID_LINE, 1);
    DrawOneFrame();
    EXPECT_EQ(LitBetween(0, 24), 0) << "until the settings say so";
    ColdEvent::SendEvent(ColdEventId::SetOpenWorldGlLine);
    DrawOneFrame();
    EXPECT_GE(LitBetween(0, 15), 20);
    EXPECT_EQ(LitBetween(16, 24), 0);
    // A line of (0.39, 0.3, 0.3) at 0.19 over black.
    int32_t brightest = 0;
    LitBetween(0, 24, 40, &brightest);
    EXPECT_NEAR(brightest, 19, 2);

    // Over the map's corner its outline shows too, and nothing is drawn beyond it: above the top edge, half a
    // unit over the middle of the screen, or left of the left edge, a unit left of the middle.
    m_centre.centre = {0, 0};
    Engine::Camera::All().front()->GetTransform().SetPosition(MapUtil::TileToWorldPosRef(0, 0) +
                                                              Vector3(0, 50, 0));
    DrawOneFrame();
    EXPECT_GT(LitBetween(0, 15), 10);
    for (const int32_t row : {43, 50, 70})
        EXPECT_EQ(LitBetween(0, 24, row), 0) << row;
    const Bytes column = Engine::ReadScreenPixels(70, 0, 1, 80);
    for (size_t y = 0; y < 80; ++y)
        EXPECT_EQ(column[4 * y], 0) << y;
    const Bytes outline = Engine::ReadScreenPixels(76, 20, 1, 1);
    EXPECT_GT(outline[0], 0);
}

}  // namespace
}  // namespace Zorlo
