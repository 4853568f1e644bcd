/// The world map's march pass with 200 marches: each frame steps every march (its runner, its line clipped
/// to the view and its time display) and then puts the runners in place. The marches cross the view around
/// the camera in every direction and last long enough not to end. Once warm it should allocate nothing.
#include <memory>

#include "assets/ABMgr.h"
#include "battle/flow/LInterface.h"
#include "battle/flow/holders/RootHolder.h"
#include "battle/flow/parts/HolderParts.h"
#include "config/proto/WorldEnums.pb.h"
#include "engine/animation/Animator.h"
#include "engine/base/ProcessWide.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Renderers.h"
#include "engine/physics/BoxCollider.h"
#include "framework/core/facades/GameEngine.h"
#include "framework/core/facades/XInterface.h"
#include "framework/scene/LoadingMgr.h"
#include "support/TemplateAssets.h"
#include "worldmap/MapFrames.h"
#include "worldmap/MapMgr.h"
#include "worldmap/MapUtil.h"
#include "worldmap/MarchEntity.h"
#include "worldmap/UVMoveTile.h"

namespace Zorlo {
namespace {

using Engine::SceneObject;

// Fewer than 21 * 21 = 441, so that no two marches get the same pair of offsets from the centre.
constexpr int32_t kMarches = 200;
constexpr XVector2 kCentre{500, 500};
// Handed to TimeFrames as the warm-up, so that buffers which grow in the first frames have their
// size before frames are measured.
constexpr int kWarmFrames = 60;

SceneObject& Child(SceneObject& parent, const char* name) {
    SceneObject& child = SceneObject::Create(name);
    child.GetTransform().SetParent(parent.GetTransform(), Engine::Transform::Keep::LocalPlacement);
    return child;
}

SceneObject& MarchTemplate() {
    SceneObject& march = SceneObject::Create("March", SceneObject::Home::Outside);
    SceneObject& line = Child(march, "MarchLine");
    auto& quad = Engine::Object::Create<Engine::Mesh>();
    // A unit square around the origin. Its triangles share the diagonal from corner 0 to corner 1
    // and wind the same way, so both face the same side.
    quad.vertices = {{-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}};
    quad.triangles = {0, 1, 2, 0, 3, 1};
    line.AddComponent<Engine::MeshFilter>().sharedMesh = quad;
    line.AddComponent<Engine::MeshRenderer>();
    line.AddComponent<UVMoveTile>().RectArray = {{"red", {0, 0, 64, 16}}, {"red_walked", {0, 16, 64, 16}}};
    Child(march, "flag").AddComponent<Engine::SpriteRenderer>();
    // The army, the time display and hl hang under run, so that moving this one transform carries
    // them all, while the line and the flag stay outside it.
    SceneObject& run = Child(march, "run");
    run.AddComponent<Engine::BoxCollider>();
    SceneObject& army = Child(run, "army");
    army.AddComponent<Engine::Animator>();
    army.AddComponent<Engine::SpriteRenderer>();
    SceneObject& hud = Child(run, "MarchTimeHud");
    hud.AddComponent<Engine::SpriteRenderer>();
    Child(hud, "icon").AddComponent<Engine::SpriteRenderer>();
    SceneObject& num = Child(hud, "num");
    for (const char* name : {"h1", "h2", "m1", "m2", "s1", "s2", "split", "split2"})
        Child(num, name).AddComponent<Engine::SpriteRenderer>();
    Child(run, "hl").AddComponent<Engine::SpriteRenderer>();
    return march;
}

SceneObject& MapRootTemplate() {
    SceneObject& root = SceneObject::Create("MapRoot", SceneObject::Home::Outside);
    for (const char* name : {"GroundMesh", "CastleRoot", "TerrainRoot", "BelongRoot", "MarchLineRoot",
                             "MarkRoot", "IncidentRoot"})
        Child(root, name);
    // The loop above has just made GroundMesh, so the result of Find is used without a null check;
    // renaming it there breaks this line.
    SceneObject& ground = root.GetTransform().Find("GroundMesh")->Owner();
    for (const char* layer : {"Layer0", "Layer1", "Layer2"})
        Child(ground, layer);
    return root;
}

/// A map with its camera over cell (500, 500) and 200 marches through the view, each 30 cells long.
class MarchingMap {
public:
    /// Starts from a fresh process's state, as the map's asset manager has to be the first one.
    MarchingMap() {
        ResetProcessWideState();
        auto assets = std::make_unique<Testing::TemplateAssets>();
        assets->Add(std::string(MarchEntity::kTemplate), MarchTemplate());
        assets->Add(std::string(MapMgr::MapRootPath), MapRootTemplate());
        assets->Add(std::string(MapMgr::kMainCityRootPath),
                    SceneObject::Create("City", SceneObject::Home::Outside));
        // Gives the assets away, so every template has to be added before this.
        ABMgr::Install(std::move(assets));
        HolderParts::Current().loadingMgr = [](RootHolder& root) {
            return std::make_shared<LoadingMgr>(root);
        };
        LInterface::DefaultBattle();
        SceneObject& camera = SceneObject::Create("Main Camera");
        camera.SetTag(std::string(Engine::kMainCameraTag));
        camera.AddComponent<Engine::Camera>();
        // 1000 lies between the 0 and the 1'000'000 given to each march below, which puts the
        // marches under way and far from their end.
        XInterface::GameEngine().UpdateServerTime(1000);

        MapMgr& map = MapMgr::instance();
        map.Rebuild();
        map.GotoPos(kCentre.x, kCentre.y);
        for (int32_t army = 0; army < kMarches; ++army) {
            // dx runs from -10 to 10 and starts over every 21 marches, when dy goes up by one.
            // March 0 gets (-10, -10) and march 199 gets (10, -1).
            const int32_t dx = army % 21 - 10;
            const int32_t dy = army / 21 % 21 - 10;
            // The two ends mirror each other around the centre, so the midpoint of every march is
            // (500, 500), in the middle of the view. March 0 goes from (495, 495) to (505, 505),
            // march 199 from (475, 486) to (525, 514).
            const int32_t from = MapUtil::LogicToIndex(kCentre.x - dx - 15, kCentre.y - dy - 15);
            const int32_t to = MapUtil::LogicToIndex(kCentre.x + dx + 15, kCentre.y + dy + 15);
            map.HandleMarchSingle({MarchId(9, army), Config::Enemy, 0, 1'000'000, 0, 1, from, to, false},
                                  true);
        }
    }

    ~MarchingMap() {
        // The map is cleared first, while the process-wide state that it was built on still
        // stands.
        MapMgr::instance().Clear();
        ResetProcessWideState();
    }

    void Frame() {
        MapMgr& map = MapMgr::instance();
        map.OnRun();
        map.OnRunLater();
    }
};

void MarchPass_200Marches(benchmark::State& state) {
    // Built outside the lambda, so that the cost of the setup stays out of the timed frames.
    MarchingMap map;
    Bench::TimeFrames(state, kWarmFrames, [&map] { map.Frame(); });
}
BENCHMARK(MarchPass_200Marches)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Zorlo
