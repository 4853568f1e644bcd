/*
 * Checks the map's pieces against the sample's packed bundles: a march, the map root, the
 * selection marker and the world scene's grid. The fixture sets the march line resources and the
 * server time before a test body runs. Two tests drive a MarchEntity by hand through Create,
 * Update and Destroy, one reading its scene objects and the other counting screen pixels. The grid
 * test counts line indexes in a collected draw list, so it needs no screen.
 */
#include "assets/ABMgr.h"
#include "config/proto/WorldEnums.pb.h"
#include "engine/animation/Animator.h"
#include "engine/animation/StateHash.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/FrameDrawer.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Renderers.h"
#include "engine/graphics/Sprite.h"
#include "engine/platform/Device.h"
#include "framework/core/PlayerPrefUtils.h"
#include "framework/core/events/ColdEvent.h"
#include "framework/core/facades/GameEngine.h"
#include "framework/core/facades/XInterface.h"
#include "support/Fixtures.h"
#include "support/Tables.h"
#include "worldmap/MapMgr.h"
#include "worldmap/MapResMgr.h"
#include "worldmap/MapUtil.h"
#include "worldmap/MarchEntity.h"
#include "worldmap/SampleMapFixture.h"
#include "worldmap/Selection.h"
#include "worldmap/SelectionMgr.h"
#include "worldmap/StandardWorldGL.h"

namespace Zorlo::Testing {
namespace {

// The sample's own map art, as the packed bundles give it to the client.
class SampleMapArtTest : public SampleMapTest {
protected:
    SampleMapArtTest() {
        StepFrames(10);
        LoadConfig(R"(CfgMapRelationList { Id: Enemy ArmyLineRes1: "red" ArmyLineRes2: "red_walked" })");
        // At 100 the march of the first test, which runs from 100 to 160, is just leaving.
        XInterface::GameEngine().UpdateServerTime(100);
    }
};

TEST_F(SampleMapArtTest, AMarchOfTheSampleShowsItsLineArmyAndTime) {
    MapResMgr::instance().Init();
    for (const char* key : {"red_army_select", "map_icon_state_xingjun_3", "0", "9", "army_left_0"})
        EXPECT_TRUE(MapResMgr::instance().GetSpriteByKey(key)) << key;

    // Left along a row: the army walks to the left, unmirrored.
    MarchEntity march(
        {MarchId(7, 1), Config::Enemy, 100, 160, 0, 1, 110 + 1000 * 100, 100 + 1000 * 100, false},
        MarchLineUiHideFlag::None);
    march.Create();
    ASSERT_TRUE(march.SceneObject());
    // The name carries the march's id: a click on the runner is traced back through its parent's
    // name, and SelectionMgr throws when that is no id.
    EXPECT_EQ(march.SceneObject()->Name(), "(7,1)");
    EXPECT_TRUE(march.Update(0.02f));
    StepFrames(2);
    const Engine::Transform& run = *march.RunnerTf();
    const auto army = run.Find("army")->Owner().GetComponent<Engine::Animator>();
    EXPECT_EQ(army->GetCurrentStateInfo().shortNameHash, Engine::StateHash("army_left"));
    const auto s2 = run.Find("MarchTimeHud/num/s2")->Owner().GetComponent<Engine::SpriteRenderer>();
    ASSERT_TRUE(s2->sprite);
    EXPECT_EQ(s2->sprite->Name(), "0");  // 60 s to go.
    const auto& line = *march.SceneObject()->GetTransform().Find("MarchLine");
    const Engine::Mesh& quad = *line.Owner().GetComponent<Engine::MeshFilter>()->sharedMesh;
    // The line is one quad, so each of its three uv sets needs an entry for each of the four
    // corners.
    EXPECT_EQ(quad.uvs[0].size(), 4u);
    EXPECT_EQ(quad.uvs[1].size(), 4u);
    EXPECT_EQ(quad.uvs[2].size(), 4u);
    march.Destroy();
}

TEST_F(SampleMapArtTest, TheMapRootAndTheMarkerHaveWhatTheMapLooksFor) {
    const auto root = ABMgr::instance().LoadAsset<Engine::SceneObject>(std::string(MapMgr::MapRootPath));
    ASSERT_TRUE(root);
    for (const char* child : {"GroundMesh", "CastleRoot", "TerrainRoot", "BelongRoot", "MarchLineRoot",
                              "MarkRoot", "IncidentRoot"})
        EXPECT_TRUE(root->GetTransform().Find(child)) << child;
    SelectionMgr::instance().SimulateClick({1, 1}, false);
    const Handle<GameMap::Selection> marker = SelectionMgr::instance().MainMarker();
    ASSERT_TRUE(marker);
    // The pulse needs both: a time to fade over and a renderer whose material fades.
    EXPECT_GT(marker->Duration, 0);
    EXPECT_TRUE(marker->Renderer);
}

// Drawn offscreen from above, the march shows its chevrons ahead of the runner and its dashes behind it.
TEST_F(SampleMapArtTest, ADrawnMarchShowsItsLineOnBothSidesOfTheRunner) {
    OpenScreen();
    // GTEST_SKIP leaves OpenScreen but not its caller; going on would make DrawFrames use a null
    // back end.
    if (IsSkipped())
        return;
    XInterface::GameEngine().UpdateServerTime(130);
    MapResMgr::instance().Init();
    const Engine::Vector3 from = MapUtil::TileToWorldPosRef(100, 100);
    const Engine::Vector3 to = MapUtil::TileToWorldPosRef(110, 100);
    const Engine::Camera& camera = LookDownAt((from + to) * 0.5f, 4);
    MarchEntity march(
        {MarchId(7, 1), Config::Enemy, 100, 160, 0, 1, 100 + 1000 * 100, 110 + 1000 * 100, false},
        MarchLineUiHideFlag::None);
    march.Create();
    // No manager holds this march, so the test updates it itself, before each frame's step draws
    // the new position.
    DrawFrames(3, [&march] {
        march.Update(0.02f);
        march.OnLateUpdate();
    });
    // Halfway at 130: the line runs across the screen's middle row, the runner at its centre.
    const auto litAround = [&camera](const Engine::Vector3& world) {
        // The box is 24 pixels along the line and 7 across, 168 in all, on the camera's black
        // background.
        return CountAround(camera, world, 24, 7, [](int r, int, int) { return r > 60; });
    };
    const Engine::Vector3 middle = (from + to) * 0.5f;
    // The march walks towards greater x, from cell 100 to 110, so plus 3 lies ahead of the runner
    // and minus 3 behind it.
    EXPECT_GT(litAround(middle + Engine::Vector3(3, 0, 0)), 5);
    EXPECT_GT(litAround(middle - Engine::Vector3(3, 0, 0)), 5);
    // Two units beside the line nothing may be lit, which shows that the counts above come from
    // the line itself.
    EXPECT_EQ(litAround(middle + Engine::Vector3(3, 0, 2)), 0);
    march.Destroy();
}

// The world scene's camera carries the grid: the preference, once the settings say it changed, decides
// whether the picture has its lines.
TEST_F(SampleMapArtTest, TheWorldScenesCameraDrawsTheGridWhileThePreferenceIsOn) {
    ABMgr::instance().LoadSceneAsync("scenes/World.scene", nullptr);
    StepFrames(10);
    const Handle<Engine::Camera> camera = Engine::Camera::Main();
    ASSERT_TRUE(camera);
    ASSERT_TRUE(camera->Owner().GetComponent<StandardWorldGL>());
    const auto gridLines = [] {
        Engine::FrameDrawer drawer;
        Engine::DrawList list;
        drawer.Collect(list);
        uint32_t indexes = 0;
        for (const Engine::DrawBatch& batch : list.batches)
            indexes += batch.primitive == Engine::Primitive::Lines ? batch.indexCount : 0;
        // A line takes two indexes: batches with 40 line indexes count as 20 lines.
        return indexes / 2;
    };
    EXPECT_EQ(gridLines(), 0u);

    PlayerPrefUtils::SetInt(PlayerPrefUtils::WORLD_GRID_LINE, 1);
    // No frame runs between the event and the count, so the change has to show in the next
    // collected list.
    ColdEvent::SendEvent(ColdEventId::SetOpenWorldGlLine);
    // Over cell (0, 0) without a map camera: two sides of the outline and the edges near the corner.
    EXPECT_GT(gridLines(), 10u);

    PlayerPrefUtils::SetInt(PlayerPrefUtils::WORLD_GRID_LINE, 0);
    ColdEvent::SendEvent(ColdEventId::SetOpenWorldGlLine);
    EXPECT_EQ(gridLines(), 0u);
}

}  // namespace
}  // namespace Zorlo::Testing
