/*
 * Drives the whole switch into and out of the world map's scene over small made-up bundles. The
 * fixture packages scene files, templates, sprite sheets and map files, then loads the rows and
 * registers the scene factories. Tests call GoTo, which requests a scene and steps frames, and
 * then look at MapMgr, the windows, the calls into the map module and the count of engine objects.
 * The last test leaves the switch out and hands MapMgr a camera directly.
 */
#include "battle/flow/holders/RootHolder.h"
#include "battle/flow/parts/HolderParts.h"
#include "config/proto/WorldEnums.pb.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/events/ColdEvent.h"
#include "framework/core/facades/GameEngine.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/proto/ParseProto.h"
#include "framework/core/utils/Zlib.h"
#include "framework/scene/LoadingMgr.h"
#include "framework/scene/SceneMgr.h"
#include "framework/scene/SceneOpenParam.h"
#include "support/NearVectors.h"
#include "support/Tables.h"
#include "support/TestBundles.h"
#include "support/WindowFixture.h"
#include "worldmap/FollowBuilding.h"
#include "worldmap/MapCamera.h"
#include "worldmap/MapMgr.h"
#include "worldmap/MapResMgr.h"
#include "worldmap/MapSerializer.h"
#include "worldmap/MarchEntity.h"
#include "worldmap/SceneWorldMap.h"
#include "worldmap/proto/TileSet.pb.h"

namespace Zorlo::Testing {
namespace {

using ::testing::Contains;
using ::testing::Each;
using ::testing::HasSubstr;

constexpr int kEnoughFrames = 30;
constexpr const char* kNode = R"({"children": []})";
// The sample's march has a MarchTimeHud under its runner and this one has none, so nothing here
// may rely on the time display.
constexpr const char* kMarch = R"({"children": [{"name": "MarchLine"}, {"name": "flag"},
    {"name": "run", "children": [{"name": "army"}, {"name": "hl"}]}]})";
// The seven children are the ones SampleMapArtTest asks of the sample's root; the three layers
// under GroundMesh come on top.
constexpr const char* kMapRoot = R"({"children": [{"name": "GroundMesh", "children": [{"name": "Layer0"},
    {"name": "Layer1"}, {"name": "Layer2"}]}, {"name": "CastleRoot"},
    {"name": "TerrainRoot"}, {"name": "BelongRoot"}, {"name": "MarchLineRoot"}, {"name": "MarkRoot"},
    {"name": "IncidentRoot"}]})";

/// A few cells and two small tile sets: the map's three files as the installation holds them.
void WriteMapFiles(const TempFolder& packaged) {
    std::string cells;
    for (int i = 0; i < 4; ++i)
        cells.append(std::string(MapSerializer::size, '\0'));
    // The four zeroed records are deflated, while the two tile sets below are written as plain
    // serialized messages.
    packaged.Write(std::string(MapData::kCellFile), AsText(Zlib::Deflate(AsBytes(cells))));
    Server::Config::TileSetUVList tiles;
    tiles.add_infos()->set_id(0);
    for (const std::string_view file : {MapData::kGroundTileSetFile, MapData::kMountainTileSetFile})
        packaged.Write(std::string(file), AsText(SerializeProto(tiles)));
}

/// Another scene to go to and come back from, which is ready at once.
class OtherScene final : public SceneBase {
    void OnInitData() override { SetProgress(1); }
    void Hide() override {}
    void Show() override {}
    void OnLogout() override {}
};

class SceneWorldMapTest : public WindowTest {
protected:
    // The callback is handed to the base constructor, when m_finished is not yet initialised, so
    // it uses no member of this class; the rows, factories and event handler wait for the body.
    SceneWorldMapTest()
        : WindowTest([this] {
              // The map's rebuild and the scene switch report to the displayed battle's loading manager.
              HolderParts::Current().loadingMgr = [](RootHolder& root) {
                  return std::make_shared<LoadingMgr>(root);
              };
              Package("world.scene", {{"maps/World.scene", R"({"objects": [
                  {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]}]})"}});
              Package("other.scene", {{"maps/Other.scene", R"({"objects": [{"name": "Field"}]})"}});
              BundleFiles map{{std::string(MapMgr::MapRootPath) + ".template", kMapRoot},
                              {std::string(MapMgr::kMainCityRootPath) + ".template", kNode},
                              {std::string(MarchEntity::kTemplate), kMarch}};
              // Each sheet that MapResMgr names gets a 4 by 2 picture with one sprite, "7", on a 2
              // by 2 part of it, so the key "7" answers once the sheets are loaded.
              for (const std::string_view sheet : MapResMgr::kSpriteSheets) {
                  map[std::string(sheet)] = PngOf(4, 2);
                  map[std::string(sheet) + ".import"] =
                      R"({"sprites": [{"name": "7", "rect": [0, 0, 2, 2]}]})";
              }
              Package("map.asset", map);
              WriteMapFiles(m_packaged);
          }) {
        LoadConfig(WindowRows() + R"(
            CfgWindowDataList { Id: 1005 TemplateName: "ui/Window" WindowType: 7 ClassName: "WndLoading" }
            CfgSceneDataList { Id: 4 SceneName: "world" ClassName: "SceneWorldMap" EngineScene: "World" }
            CfgSceneDataList { Id: 8 SceneName: "other" ClassName: "Other" EngineScene: "Other" }
        )");
        Scenes().RegisterNativeScript(std::string(SceneWorldMap::kScriptName), [] {
            return std::shared_ptr<SceneBase>(std::make_shared<SceneWorldMap>());
        });
        Scenes().RegisterNativeScript(
            "ZHotfix.Other", [] { return std::shared_ptr<SceneBase>(std::make_shared<OtherScene>()); });
        ColdEvent::RegisterEvent(ColdEventId::MapSceneLoadFinish, [this](const EventPtr&) { ++m_finished; });
        XInterface::GameEngine().UpdateServerTime(100);
    }

    static SceneMgr& Scenes() { return GUInterface::SceneMgr(); }
    // GoToScene only asks for the switch; loading goes on over frames, and kEnoughFrames must
    // outlast it, as the tests check the result right after GoTo.
    static void GoTo(SceneType type) {
        Scenes().GoToScene(std::make_shared<SceneOpenParam>(nullptr, type));
        StepFrames(kEnoughFrames);
    }
    static MapMgr& Map() { return MapMgr::instance(); }
    // At server time 100 these marches have just left cell (100, 100), index 100100, for (110,
    // 100). They arrive at 1000, so they are still on the way when a test looks at them.
    static MarchValueObject March(int32_t army) {
        return {MarchId(7, army), Config::Enemy, 100, 1000, 0, 1, 100100, 100110, false};
    }

    int m_finished = 0;
};

TEST_F(SceneWorldMapTest, TheSceneLoadsTheMapOpensItsWindowBuildsItAndSaysSo) {
    // The map module's rebuild shows tiles and marches at once: their sprites must be there by then.
    bool spritesAtRebuild = false;
    // The probe looks at the moment of the call; the check at the end of the test would pass even
    // if the sprites came after the rebuild.
    OnHotInvoke([&spritesAtRebuild](const std::string& call) {
        if (call == "ZHotfix.HotMapMgr.Rebuild")
            spritesAtRebuild = static_cast<bool>(MapResMgr::instance().GetSpriteByKey("7"));
    });
    GoTo(SceneType::SCENE_WORLD_MAP);
    // The hook refers to a local of this test and must go before that local does, in case of a
    // later call.
    OnHotInvoke({});
    EXPECT_TRUE(spritesAtRebuild);
    EXPECT_EQ(Scenes().rightType(), SceneType::SCENE_WORLD_MAP);
    EXPECT_TRUE(Map().Data().IsLoaded());
    EXPECT_TRUE(Windows().IsOpen(SceneWorldMap::kMapWindowId));
    EXPECT_THAT(HotInvokes(), Contains("ZHotfix.HotMapMgr.Rebuild"));
    EXPECT_TRUE(Map().GetMapLogicCamera());
    EXPECT_TRUE(MapResMgr::instance().GetSpriteByKey("7"));
    EXPECT_EQ(m_finished, 1);
}

TEST_F(SceneWorldMapTest, AWindowThatHidesTheSceneTurnsTheCameraOffAndHidesTheRunners) {
    GoTo(SceneType::SCENE_WORLD_MAP);
    Map().HandleMarchSingle(March(1), true);
    const Handle<Engine::Transform> runner = Map().GetMarchEntity(MarchId(7, 1))->RunnerTf();
    const Handle<Engine::Camera> camera = Map().GetMapCamera();
    ColdWindow::OpenWindow(kHider);
    StepFrames(2);
    EXPECT_FALSE(camera->IsEnabled());
    EXPECT_FALSE(Map().GetMapLogicCamera()->IsEnabled());
    // IsActiveSelf reads the runner's own switch, so a hidden parent would not be enough.
    EXPECT_FALSE(runner->Owner().IsActiveSelf());

    ColdWindow::CloseWindow(kHider, CloseFlag::Destroy);
    StepFrames(2);
    EXPECT_TRUE(camera->IsEnabled());
    EXPECT_TRUE(Map().GetMapLogicCamera()->IsEnabled());
    EXPECT_TRUE(runner->Owner().IsActiveSelf());
}

TEST_F(SceneWorldMapTest, GoingBackAndForthLeavesNothingBehind) {
    std::vector<size_t> objects;
    for (int round = 0; round < 10; ++round) {
        GoTo(SceneType::SCENE_WORLD_MAP);
        Map().HandleMarchSingle(March(1), true);
        Map().HandleMarchSingle(March(2), false);
        StepFrames(2);
        GoTo(SceneType::SCENE_SUMMON);
        // Two more frames give objects marked for destruction time to go before they are counted.
        StepFrames(2);
        EXPECT_EQ(Map().RealMarchCount() + Map().DummyMarchCount(), 0);
        // A leak of one object a round would make these counts n, n + 1, up to n + 9. The first
        // round is the measure, not the state before it, so objects made once and kept do no harm.
        objects.push_back(Engine::Object::All().size());
    }
    EXPECT_EQ(m_finished, 10);
    EXPECT_THAT(HotInvokes(), Contains("ZHotfix.HotMapMgr.DestroyStatic"));
    // Every round ends with the objects that the first one ended with.
    EXPECT_THAT(objects, Each(objects.front()));
}

TEST_F(SceneWorldMapTest, ABuildingsLabelGrowsAsTheMainCityCameraZoomsIn) {
    Engine::SceneObject& cityCamera = Engine::SceneObject::Create("City Camera");
    cityCamera.GetTransform().SetPosition({0, 0, -10});
    Engine::Camera& lens = cityCamera.AddComponent<Engine::Camera>();
    lens.orthographic = true;
    lens.orthographicSize = 2.4f;
    Map().mainCityCamera = lens;

    Engine::SceneObject& panel = Engine::SceneObject::CreateWith<Engine::RectTransform>("Panel");
    panel.GetTransform().SetParent(Windows().GetStaticCanvas()->GetTransform());
    Engine::SceneObject& label = Engine::SceneObject::CreateWith<Engine::RectTransform>("Label");
    label.GetTransform().SetParent(panel.GetTransform());
    FollowBuilding& follower = label.AddComponent<FollowBuilding>();
    follower.SetWorldPosition({1, 2, 0}, {5, 5}, {0, 1, 0}, 3.4f);
    StepFrames();
    // The lens at 2.4 sits below the 3.4 handed to the label, and the label comes out a tenth
    // larger in x and y. The z scale stays 1.
    ExpectNear(label.GetTransform().LocalScale(), {1.1f, 1.1f, 1});
    EXPECT_EQ(label.GetTransform().LocalPosition().z, 0);
}

}  // namespace
}  // namespace Zorlo::Testing
