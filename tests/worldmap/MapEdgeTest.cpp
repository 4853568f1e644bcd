// What comes from beyond the map: a march whose cells the server put off the map, and the hot-update
// layer's requests with positions and radii of any size. None of them may break a frame, lock the camera
// or run for longer than the map's own cells take.
#include <chrono>
#include <cmath>

#include "hotfix/HotDomain.h"
#include "hotfix/HotfixFixture.h"
#include "hotfix/HotfixImpl_Interpreter.h"
#include "worldmap/MapFixture.h"
#include "worldmap/MapTerrainMgr.h"
#include "worldmap/MapUtil.h"

namespace Zorlo::Testing {
namespace {

using ::testing::ElementsAre;

constexpr std::string_view kEdgeModule = R"lua(
Trace = {}
local M = class("ZHotfix.EdgeModule")
function M.FarGlide()
    MapMgr.Instance():TweenToPosition(Vector3.New(1e7, 0, -1e7), function(glided)
        Trace[#Trace + 1] = "glided " .. tostring(glided)
    end)
end
function M.NoPlace()
    local map = MapMgr.Instance()
    map:GotoWorld(Vector3.New(0 / 0, 0, -100))
    map:TweenToPosition(Vector3.New(100, 0, 0 / 0), function(glided)
        Trace[#Trace + 1] = "glided " .. tostring(glided)
    end)
end
function M.HugeSquares()
    local _, boxCount = MapUtil.GetBoxIndexesByRadius(500500, 1073741823)
    local ring = MapUtil.GetSurroundIndexesByRadius(500500, 1073741823)
    Trace[#Trace + 1] = boxCount .. " " .. #ring
end
)lua";

class MapEdgeTest : public MapFixture {
protected:
    MapEdgeTest() {
        FillCells(0);
        EXPECT_TRUE(m_impl.LoadAssembly(AsBytes(kEdgeModule)));
    }

    void Call(const char* method) { m_impl.Invoke("ZHotfix.EdgeModule", method, {}, {}); }
    std::vector<std::string> Trace() { return TakeLayerTrace(*m_impl.Domain()); }

    HotfixImpl_Interpreter m_impl;
};

// The server's list holds a march to row 5000, and the player looks at it: the camera follows the runner
// off the map, the terrain stays where the map's mirror ends, and once the march is over the map is drawn
// where the camera goes.
TEST_F(MapEdgeTest, AMarchOffTheMapIsFollowedWithoutAFaultAndTheMapComesBack) {
    Map().Rebuild();
    Map().GotoPos(500, 500);
    const MarchValueObject far =
        March(1, Config::Enemy, MarchValueObject::kActGo, MapUtil::LogicToIndex(500, 500),
              MapUtil::LogicToIndex(500, 5000), Now(), Now() + 10);
    Map().HandleMarchList(std::span(&far, 1), true);
    SelectionMgr::LookAtMarchByIdFromUiClick(far.marchId);
    StepSeconds(5);
    EXPECT_GT(Map().GetCameraCenterLogic().y, 2500);
    EXPECT_EQ(Map().Terrain()->X(), 500);
    EXPECT_EQ(Map().Terrain()->Y(), MapUtil::XLength + MapTerrainMgr::kCentreReach);

    StepSeconds(6);
    EXPECT_EQ(Map().GetMarchEntity(far.marchId), nullptr);
    Map().GotoPos(300, 400);
    EXPECT_EQ(Map().Terrain()->X(), 300);
    EXPECT_EQ(Map().Terrain()->Y(), 400);
    EXPECT_EQ(Map().Terrain()->DisplayedTiles().Count(), 0);
    EXPECT_FALSE(Camera().IsInputLocked());
}

// A glide far off the map jumps there, and the camera takes touches again at once.
TEST_F(MapEdgeTest, AScriptsGlideFarOffTheMapLeavesTheCameraFree) {
    Map().Rebuild();
    Map().GotoPos(500, 500);
    Call("FarGlide");
    EXPECT_THAT(Trace(), ElementsAre("glided false"));
    EXPECT_FALSE(Camera().IsInputLocked());
    StepSeconds(0.1f);
    EXPECT_EQ(Map().Terrain()->X(), MapUtil::XLength + MapTerrainMgr::kCentreReach);
    EXPECT_EQ(Map().Terrain()->Y(), MapUtil::XLength + MapTerrainMgr::kCentreReach);
    Map().GotoPos(500, 500);
    EXPECT_EQ(Map().Terrain()->X(), 500);
}

// NaN names no place: a camera put there could never be dragged back, so such a request leaves it where
// it is.
TEST_F(MapEdgeTest, AScriptsPositionThatNamesNoPlaceLeavesTheCameraWhereItIs) {
    Map().Rebuild();
    Map().GotoPos(500, 500);
    const Engine::Vector3 before = Camera().TargetPosition();
    Call("NoPlace");
    EXPECT_THAT(Trace(), ElementsAre("glided false"));
    EXPECT_FALSE(Camera().IsInputLocked());
    StepSeconds(0.1f);
    EXPECT_EQ(Camera().TargetPosition(), before);
    EXPECT_EQ(m_camera->GetTransform().Position(), before);

    // Nor does a followed object whose place is no place.
    Engine::SceneObject& lost = Engine::SceneObject::Create("lost");
    lost.GetTransform().SetPosition({std::nanf(""), 0, -100});
    Map().FollowTarget(lost.GetTransform());
    StepSeconds(0.1f);
    EXPECT_EQ(m_camera->GetTransform().Position(), before);
}

// Squares and rings of a radius far beyond the map take no longer than the map's cells: the box around
// the middle holds every cell once, and the ring lies wholly off the map.
TEST_F(MapEdgeTest, HugeSquaresFromAScriptStopAtTheMapsEdge) {
    const auto start = std::chrono::steady_clock::now();
    Call("HugeSquares");
    EXPECT_THAT(Trace(), ElementsAre("1000000 0"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

}  // namespace
}  // namespace Zorlo::Testing
