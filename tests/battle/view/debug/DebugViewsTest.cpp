#include <gmock/gmock.h>

#include <cstdlib>

#include "battle/flow/layout/MapDataMgr.h"
#include "battle/flow/layout/SceneGridData.h"
#include "battle/units/attributes/LObjectAttr.h"
#include "battle/units/objects/LChiefObject.h"
#include "battle/view/debug/MonoPathFind.h"
#include "battle/view/debug/PathFindRange.h"
#include "battle/view/debug/PathFindWrapper.h"
#include "battle/view/objects/UIChiefObject.h"
#include "battle/view/objects/ViewObjectFixture.h"
#include "engine/Loop.h"
#include "engine/base/Files.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/PngWriter.h"
#include "engine/graphics/ScreenCapture.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SdlBackEnd.h"
#include "framework/core/facades/GameConst.h"
#include "pathfinding/PathFindMgr.h"
#include "pathfinding/navmesh/NavMeshFinder.h"
#include "pathfinding/navmesh/NavMeshMgr.h"
#include "pathfinding/navmesh/NavMeshSource.h"

namespace Zorlo::Testing {
namespace {

using Engine::DebugDraw;
using testing::IsEmpty;
using testing::SizeIs;

constexpr int32_t kCellLength = 100;
constexpr int32_t kWidth = 480;
constexpr int32_t kHeight = 360;

/// The largest distance of a line's ends from the point, which for a sphere's lines is its radius.
float Reach(const DebugDraw& draw, Engine::Vector3 centre) {
    float reach = 0;
    for (const DebugDraw::Line& line : draw.Lines())
        reach = std::max({reach, glm::distance(line.from, centre), glm::distance(line.to, centre)});
    return reach;
}

/// A displayed battle with the range switch on, so that its hero views show their ranges.
class DebugViewsTest : public ViewObjectTest {
protected:
    DebugViewsTest() {
        GameConst::Current().IsShowRangeGizmos = true;
        StartFight();
    }
    ~DebugViewsTest() override { GameConst::Current().IsShowRangeGizmos = false; }

    /// A grid of its own, one letter a cell from the highest z down: '.' open, '#' blocked, '=' bridge.
    std::unique_ptr<PathFindMgr> Grid(const std::vector<std::string>& picture, XVector3 origin) {
        const auto baked = std::make_shared<SceneGrid>(std::ssize(picture.front()), std::ssize(picture));
        int32_t z = baked->zCount();
        for (const std::string& row : picture) {
            --z;
            for (int32_t x = 0; const char letter : row)
                baked->At(x++, z).state =
                    static_cast<int32_t>(letter == '#'   ? PathNodeState::GROUND_STATIC_BAR
                                         : letter == '=' ? PathNodeState::BRIDGE
                                                         : PathNodeState::INIT_FREE);
        }
        auto grid = std::make_unique<PathFindMgr>(m_root);
        grid->DoBegin();
        grid->AddGridData(baked, kCellLength);
        grid->SetGridLength(kCellLength);
        grid->SetExtents(baked->xCount() * kCellLength, baked->zCount() * kCellLength);
        grid->SetOrigin(origin);
        grid->Reset();
        return grid;
    }

    static MonoPathFind& GridView() {
        return Engine::SceneObject::Create("grid").AddComponent<MonoPathFind>();
    }
};

TEST_F(DebugViewsTest, TheHeroViewsShowTheirRangesInTheirColour) {
    const Handle<PathFindRange> range =
        ViewOf<UIHeroObject>(HeroA()).GetSceneNode()->Owner().GetComponent<PathFindRange>();
    ASSERT_TRUE(range);
    EXPECT_EQ(range->Color(), Engine::Color(0, 1, 0, 1));

    // A search range of 350 cm is a ball of 3 m; the body of 50 cm is one of 0 m.
    HeroA().UpdateCurrAttr(LObjectAttr::ATTR_SEARCH_RANGE, Fix64(350));
    DebugDraw draw;
    range->OnDrawGizmos(draw);
    ASSERT_THAT(draw.Lines(), testing::Not(IsEmpty()));
    EXPECT_NEAR(Reach(draw, range->GetTransform().Position()), 3.0f, 1e-4f);
    EXPECT_EQ(draw.Lines().front().color, range->Color());
    EXPECT_EQ(draw.Lines().back().color, Engine::Color(1, 0.95f, 0, 1));

    GameConst::Current().IsShowRangeGizmos = false;
    DebugDraw off;
    range->OnDrawGizmos(off);
    EXPECT_THAT(off.Lines(), IsEmpty());
}

TEST_F(DebugViewsTest, AChiefShowsOnlyItsBody) {
    PathFindRange& range = Engine::SceneObject::Create("chief").AddComponent<PathFindRange>();
    auto view = std::make_shared<UIChiefObject>(ViewHolder());
    const auto chief = m_holder.Make<LChiefObject>(m_holder);
    ASSERT_TRUE(chief->Init(1, "", {0, 0, -3000}, LBattleSide::ASide, *NewHero(GInterface::kFirstChiefId)));
    view->InitObject(chief);
    range.SetUiFightObj(view);
    EXPECT_EQ(range.Color(), Engine::Color(1, 0, 0, 1));
    chief->UpdateCurrAttr(LObjectAttr::ATTR_COLLISION, Fix64(250));
    DebugDraw draw;
    range.OnDrawGizmos(draw);
    ASSERT_THAT(draw.Lines(), testing::Not(IsEmpty()));
    for (const DebugDraw::Line& line : draw.Lines())
        EXPECT_EQ(line.color, Engine::Color(1, 0.95f, 0, 1));
    EXPECT_NEAR(Reach(draw, range.GetTransform().Position()), 2.0f, 1e-4f);
    chief->Destroy();
}

TEST_F(DebugViewsTest, TheGridViewDrawsCellsByStateAndLeavesTheGridsCellLengthAlone) {
    const auto grid = Grid({"#.=", "..."}, XVector3::zero);
    MonoPathFind& view = GridView();
    view.SetPathFindMgr(grid.get(), {-300, 0, 0});
    EXPECT_EQ(grid->Origin(), XVector3(-300, 0, 0));

    DebugDraw draw;
    view.OnDrawGizmos(draw);
    EXPECT_THAT(draw.Lines(), IsEmpty()) << "the display is off";
    view.SetShowGrid(true);
    view.OnDrawGizmos(draw);
    // Four open cells of 12 edges each, and two solid ones with 4 diagonals more.
    EXPECT_THAT(draw.Lines(), SizeIs(4 * 12 + 2 * 16));
    EXPECT_EQ(grid->gridLength(), kCellLength) << "the view's own 50 cm are not written into the grid";
}

TEST_F(DebugViewsTest, TheWrapperTakesTheMapsCellLengthAndPutsTheBattlesGridAtTheOrigin) {
    PathFindWrapper& wrapper = Engine::SceneObject::Create("wrapper").AddComponent<PathFindWrapper>();
    wrapper.Init(m_holder);
    EXPECT_EQ(wrapper.m_gridLength, m_holder.MapDataMgr().GetCurMapData().m_gridLength);
    EXPECT_EQ(m_holder.Core().PathFindMgr().Origin(), XVector3::zero);
}

/// The real renderer draws the views from above on a screen of 480 x 360. With ZORLO_PICTURES naming a
/// folder, the picture is left there as debug-views.png for a person to look at.
TEST_F(DebugViewsTest, APictureShowsCellsRangesMarkersAndTheMeshWithARoute) {
    Engine::Screen() = {kWidth, kHeight};
    Engine::Settings().antiAliasing = 0;
    std::unique_ptr<Engine::Sdl::SdlBackEnd> backEnd;
    try {
        backEnd = std::make_unique<Engine::Sdl::SdlBackEnd>(
            Engine::Sdl::BackEndOptions{.headless = true, .mute = true});
    } catch (const std::exception& error) {
        GTEST_SKIP() << "No offscreen OpenGL ES 3 context in this build or machine: " << error.what();
    }
    Engine::SceneObject& eye = Engine::SceneObject::Create("Camera");
    eye.GetTransform().SetPosition({0, 30, 0});
    eye.GetTransform().SetRotation(Engine::FromEulerDegrees({90, 0, 0}));
    Engine::Camera& camera = eye.AddComponent<Engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 12;
    camera.backgroundColor = {0.05f, 0.05f, 0.1f, 1};
    eye.AddComponent<Engine::DebugDrawRenderer>();

    // A walk grid of 12 x 6 cells round the middle of the field.
    const auto grid =
        Grid({"............", "..##....==..", "..##....==..", "......#.....", "............", "............"},
             {-600, 0, -300});
    MonoPathFind& gridView = GridView();
    gridView.m_gridLength = 90;
    gridView.SetPathFindMgr(grid.get(), {-600, 0, -300});
    gridView.SetShowGrid(true);

    // A marker of 1.5 m where something was found.
    Engine::SceneObject& marker = Engine::SceneObject::Create("marker");
    marker.GetTransform().SetPosition({-8, 0, 6});
    PathFindCollision& found = marker.AddComponent<PathFindCollision>();
    found.m_range = 1.5f;
    found.m_bFound = true;

    // The mesh on a floor with a box in it, and a finder whose route goes round the box.
    Engine::SceneObject& floor = Engine::SceneObject::Create("floor");
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    NavMeshSource& ground = floor.AddComponent<NavMeshSource>();
    ground.Size = {20, 1, 24};
    ground.Area = 0;
    Engine::SceneObject& block = Engine::SceneObject::Create("block");
    block.GetTransform().SetPosition({7, 1, 6});
    block.AddComponent<NavMeshSource>().Size = {2, 2, 2};
    NavMeshMgr& mesh = Engine::SceneObject::Create("navmesh").AddComponent<NavMeshMgr>(m_holder);
    mesh.EdgeA1 = {-1000, 0, -1200};
    mesh.EdgeA2 = {1000, 0, -1200};
    mesh.EdgeB1 = {-1000, 0, 1200};
    mesh.EdgeB2 = {1000, 0, 1200};
    StepFrames();
    NavMeshFinder& finder = *mesh.CreateFinder({700, 0, 300}, 0, 50, 101);
    finder.SetStopDistance(60);
    finder.SetTarget({700, 0, 900}, 50);
    mesh.OnRun(1);
    finder.OnRun();
    ASSERT_GE(finder.Corners().size(), 4u) << "a route round the box";

    backEnd->BeginFrame();
    Engine::Loop::Step();
    backEnd->Present();
    const Bytes pixels = Engine::ReadScreenPixels(0, 0, kWidth, kHeight);
    if (const char* folder = std::getenv("ZORLO_PICTURES"))
        Files::Replace(std::string(folder) + "/debug-views.png", Engine::WritePng(kWidth, kHeight, pixels));

    // Each kind of line shows somewhere: red blocked cells, blue bridges, green ranges, the yellow bodies and
    // route, and the cyan sides of the mesh.
    const auto seen = [&](auto isColour) {
        for (size_t i = 0; i + 3 < pixels.size(); i += 4)
            if (isColour(pixels[i], pixels[i + 1], pixels[i + 2]))
                return true;
        return false;
    };
    EXPECT_TRUE(seen([](int r, int g, int b) { return r > 150 && g < 60 && b < 60; })) << "red";
    EXPECT_TRUE(seen([](int r, int g, int b) { return r < 60 && g < 60 && b > 150; })) << "blue";
    EXPECT_TRUE(seen([](int r, int g, int b) { return r < 60 && g > 150 && b < 60; })) << "green";
    EXPECT_TRUE(seen([](int r, int g, int b) { return r > 150 && g > 150 && b < 60; })) << "yellow";
    EXPECT_TRUE(seen([](int r, int g, int b) { return r < 60 && g > 100 && b > 100; })) << "cyan";
    Engine::Destroy(Handle<Engine::Object>(mesh.Owner()));
    StepFrames();
}

}  // namespace
}  // namespace Zorlo::Testing
