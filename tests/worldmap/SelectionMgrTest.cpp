/*
 * Checks how a click becomes a selection and how the camera takes up a march. The fixture lays out
 * plain cells, a dock, a ferry that belongs to it, and cell (0, 0) with an id that has no land
 * row. Selection tests call SimulateClick and compare the marker, its copies and the MapCellClick
 * events. Look-at tests put a march on the map, ask for it and step time past the camera's glide,
 * since the highlight waits for the glide's end.
 */
#include "config/proto/WorldEnums.pb.h"
#include "engine/graphics/Material.h"
#include "worldmap/FollowBuilding.h"
#include "worldmap/MapFixture.h"
#include "worldmap/MapUtil.h"
#include "worldmap/Selection.h"
#include "worldmap/SelectionMgr.h"

namespace Zorlo::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Land 1 is plain, 8 a dock, 15 a ferry. Building 2020 (cell (20, 2)) is a dock with two more cells; the
// ferry at (5, 5) belongs to it.
constexpr int32_t kDock = 20 + 1000 * 2;
constexpr int32_t kFerry = 5 + 1000 * 5;

class SelectionMgrTest : public MapFixture {
protected:
    SelectionMgrTest() {
        // Building 1 does not list the ferry, so the search has to pass over it. The dock's list
        // gives the copies' cells: 2021 is (21, 2), 3020 is (20, 3) and 5005 is (5, 5).
        LoadMapRows(R"(
            CfgMapLandList { ReferId: 1 LandType: Resource Level: 1 }
            CfgMapLandList { ReferId: 8 LandType: Dock }
            CfgMapLandList { ReferId: 15 LandType: Ferry }
            CfgMapBuildingList { Id: 1 AttachIndexes: [7] }
            CfgMapBuildingList { Id: 2020 AttachIndexes: [2021, 3020, 5005] }
        )");
        MapCellList::Cells& cells = FillCells(1);
        cells[kDock].ReferId = 8;
        cells[kFerry].ReferId = 15;
        cells[0].ReferId = 99;
    }

    static SelectionMgr& Selection() { return SelectionMgr::instance(); }
    static std::vector<XVector2> CellsOfCopies() {
        std::vector<XVector2> cells;
        for (const auto& copy : Selection().ShownCopies())
            cells.push_back(MapUtil::WorldToTilePosRef(copy->GetTransform().Position()));
        return cells;
    }
};

TEST_F(SelectionMgrTest, AFerrySelectsTheDockThatListsIt) {
    // With true as second argument a click sends MapCellClick, with false it selects silently. The
    // events pile up over a test, so the last check still sees this click but nothing of the one
    // on the dock.
    Selection().SimulateClick(MapUtil::IndexToTile(kFerry), true);
    EXPECT_EQ(Selection().CurrentClickLogic, XVector2(20, 2));
    EXPECT_EQ(Selection().CurrentClickIndex, kDock);
    EXPECT_THAT(CellsOf(ColdEventId::MapCellClick), ElementsAre(XVector2(20, 2)));
    EXPECT_THAT(CellsOfCopies(), ElementsAre(XVector2(21, 2), XVector2(20, 3), XVector2(5, 5)));
    ExpectNear(Selection().MainMarker()->GetTransform().Position(), MapUtil::TileToWorldPosRef(20, 2));
    EXPECT_EQ(Selection().MainMarker()->Owner().GetComponent<Engine::SpriteRenderer>()->sortingOrder,
              static_cast<int32_t>(Config::ECMapElementOrder::Selection));

    // An ordinary cell puts the copies back, and the next dock takes them again.
    Selection().SimulateClick({50, 50}, true);
    EXPECT_THAT(Selection().ShownCopies(), IsEmpty());
    EXPECT_EQ(Selection().SpareCopies(), 3u);
    Selection().SimulateClick(MapUtil::IndexToTile(kDock), false);
    EXPECT_EQ(Selection().SpareCopies(), 0u);
    EXPECT_EQ(Selection().ShownCopies().size(), 3u);
    EXPECT_THAT(CellsOf(ColdEventId::MapCellClick), ElementsAre(XVector2(20, 2), XVector2(50, 50)));
}

TEST_F(SelectionMgrTest, ACellWithoutALandRowSelectsNothing) {
    Selection().SimulateClick({50, 50}, false);
    // Although the event is asked for, the refused click sends none, and the earlier choice of
    // (50, 50) stays.
    Selection().SimulateClick({0, 0}, true);
    EXPECT_EQ(Selection().CurrentClickLogic, XVector2(50, 50));
    EXPECT_THAT(CellsOf(ColdEventId::MapCellClick), IsEmpty());
    EXPECT_EQ(Map().GetCurrentClickCellData().ReferId, 1);
}

TEST_F(SelectionMgrTest, QuittingTheLookAtAlwaysTellsTheMapModule) {
    SelectionMgr::QuitCurrentLookAtMarch();
    EXPECT_EQ(CountOf(ColdEventId::QuitCurrentLookAtMarch), 1);
}

TEST_F(SelectionMgrTest, LookingAtAMarchGlidesHighlightsAndFollowsIt) {
    Map().Rebuild();
    Map().GotoPos(100, 100);
    // Four cells between 100 and 200 make 0.04 of a cell a second, so it takes a narrow tolerance
    // below to tell following from standing still.
    Map().HandleMarchSingle(March(1, Config::Self, MarchValueObject::kActGo, 100100, 100104, 100, 200), true);
    StepSeconds(0.02f);
    // No march has the id (7, 9), so no glide begins and the input stays free.
    SelectionMgr::LookAtMarchByIdFromUiClick(MarchId(7, 9));
    EXPECT_FALSE(Camera().IsInputLocked());

    MarchEntity& march = *Map().GetMarchEntity(MarchId(7, 1));
    SelectionMgr::LookAtMarchByTransformFromSceneClick(*march.RunnerTf());
    StepSeconds(0.6f);
    EXPECT_EQ(MarchEntity::HighEntity(), &march);
    EXPECT_TRUE(march.IsHigh());
    ASSERT_EQ(CountOf(ColdEventId::MapMarchLineClick), 1);
    // The camera keeps over the runner as it walks, a frame's walk behind at most.
    StepSeconds(0.5f);
    EXPECT_NEAR(m_camera->GetTransform().Position().x, march.RunnerTf()->Position().x, 0.01f);

    SelectionMgr::QuitCurrentLookAtMarch();
    EXPECT_EQ(MarchEntity::HighEntity(), nullptr);
    EXPECT_FALSE(march.IsHigh());
}

TEST_F(SelectionMgrTest, AMarchThatEndsDuringTheGlideIsNotLookedAt) {
    Map().Rebuild();
    Map().GotoPos(100, 100);
    Map().HandleMarchSingle(March(1, Config::Enemy, MarchValueObject::kActGo, 100100, 100104, 100, 200),
                            true);
    StepSeconds(0.02f);
    SelectionMgr::LookAtMarchByIdFromUiClick(MarchId(7, 1));
    Map().RmMarchDirectly(MarchId(7, 1));
    // The same 0.6 s was enough for the highlight in the test before, so nothing is missing here
    // merely for want of time.
    StepSeconds(0.6f);
    EXPECT_EQ(MarchEntity::HighEntity(), nullptr);
    EXPECT_EQ(CountOf(ColdEventId::MapMarchLineClick), 0);
}

TEST_F(SelectionMgrTest, AMarchNameThatIsNoIdIsAnError) {
    Engine::SceneObject& parent = Engine::SceneObject::Create("not a march");
    Engine::SceneObject& child = Engine::SceneObject::Create("run");
    // The id is read from the parent's name, not the runner's, so the bad name sits on the parent.
    child.GetTransform().SetParent(parent.GetTransform());
    EXPECT_THROW(SelectionMgr::LookAtMarchByTransformFromSceneClick(child.GetTransform()), std::logic_error);
}

TEST_F(SelectionMgrTest, ClearDestroysEveryMarkerAndTheNextClickMakesThemAgain) {
    Selection().SimulateClick(MapUtil::IndexToTile(kDock), false);
    const Handle<GameMap::Selection> first = Selection().MainMarker();
    Selection().Clear();
    // A Handle turns false once its object is destroyed, which a plain reference could not tell.
    EXPECT_FALSE(first);
    EXPECT_THAT(Selection().ShownCopies(), IsEmpty());
    Selection().SimulateClick({50, 50}, false);
    EXPECT_TRUE(Selection().MainMarker());
}

TEST_F(SelectionMgrTest, TheMarkerPulsesWhileItShows) {
    Selection().SimulateClick({50, 50}, false);
    GameMap::Selection& marker = *Selection().MainMarker();
    marker.EndAlpha = 0.2f;
    marker.Duration = 0.5f;
    marker.ReTween();
    const Engine::Material& material = *marker.Renderer->Materials().front();
    // One Duration is 0.5 s: at 0.52 s the alpha has just turned at 0.2, and at 1.02 s it is back
    // near 1. An even fade is then about 0.03 off, well inside the 0.1 allowed.
    StepSeconds(0.52f);
    EXPECT_NEAR(material.GetColor(Engine::Material::kColor).a, 0.2f, 0.1f);
    StepSeconds(0.5f);
    EXPECT_NEAR(material.GetColor(Engine::Material::kColor).a, 1.0f, 0.1f);
    marker.Owner().SetActive(false);
    const float stopped = material.GetColor(Engine::Material::kColor).a;
    // In 0.2 s a running fade would move the alpha visibly, so a hidden marker must keep exactly
    // the value it stopped at.
    StepSeconds(0.2f);
    EXPECT_EQ(material.GetColor(Engine::Material::kColor).a, stopped);
}

}  // namespace
}  // namespace Zorlo::Testing
