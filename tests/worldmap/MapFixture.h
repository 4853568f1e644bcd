/// A world map as the scene builds it: the map root and march templates of a small asset manager, a main
/// camera over a ground collider, the map's tables, the displayed battle's loading manager and a server
/// clock. Time moves with StepSeconds; events of the map are written down as they are sent.
#pragma once

#include <map>
#include <vector>

#include "assets/ABMgr.h"
#include "battle/flow/LInterface.h"
#include "battle/flow/holders/RootHolder.h"
#include "battle/flow/parts/HolderParts.h"
#include "engine/animation/Animator.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Renderers.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/TextMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Clock.h"
#include "framework/core/events/ColdEvent.h"
#include "framework/core/events/GameEventArgs.h"
#include "framework/core/facades/GameEngine.h"
#include "framework/core/facades/XInterface.h"
#include "framework/scene/LoadingMgr.h"
#include "support/Fixtures.h"
#include "support/NearVectors.h"
#include "support/Tables.h"
#include "support/TemplateAssets.h"
#include "worldmap/FogCtrl.h"
#include "worldmap/MapCamera.h"
#include "worldmap/MapMgr.h"
#include "worldmap/MapResMgr.h"
#include "worldmap/MarchEntity.h"
#include "worldmap/Selection.h"
#include "worldmap/SelectionMgr.h"
#include "worldmap/UVMoveTile.h"

namespace Zorlo::Testing {

/// The relation rows name these rectangles of the line atlas.
inline constexpr glm::vec4 kGreenRect{0, 0, 128, 16};
inline constexpr glm::vec4 kGreenWalkedRect{0, 16, 128, 16};

class MapFixture : public FrameworkTest {
protected:
    static constexpr int32_t kStartServerTime = 100;

    MapFixture() {
        auto assets = std::make_unique<TemplateAssets>();
        m_assets = assets.get();
        ABMgr::Install(std::move(assets));
        HolderParts::Current().loadingMgr = [](RootHolder& root) {
            return std::make_shared<LoadingMgr>(root);
        };
        LInterface::DefaultBattle();
        LoadMapRows("");
        m_assets->Add(std::string(MapMgr::MapRootPath), MapRootTemplate());
        m_assets->Add(std::string(MapMgr::kMainCityRootPath),
                      Engine::SceneObject::Create("MainCityRoot", Engine::SceneObject::Home::Outside));
        m_assets->Add(std::string(MarchEntity::kTemplate), MarchTemplate());
        m_assets->Add(std::string(FogCtrl::kCloudTemplate),
                      Engine::SceneObject::Create("fog", Engine::SceneObject::Home::Outside));
        Engine::SceneObject& marker =
            Engine::SceneObject::Create("selection", Engine::SceneObject::Home::Outside);
        marker.AddComponent<Engine::SpriteRenderer>().sharedMaterials = {
            Engine::Object::Create<Engine::Material>()};
        marker.AddComponent<GameMap::Selection>();
        m_assets->Add(std::string(SelectionMgr::kMarkerPath), marker);
        for (const std::string_view sheet : MapResMgr::kSpriteSheets)
            m_assets->AddAll(std::string(sheet), {});
        for (const std::string_view tile : {MapResMgr::TileBase, MapResMgr::WorldBuild, MapResMgr::LandWall})
            m_assets->Add(std::string(tile), TileTemplate(std::string(tile)));
        MakeCamera();
        MakeGround();
        // The client has been running for a while: the camera holds back no request of its first moments.
        Clock().Advance(std::chrono::seconds(1));
        Clock().SetStep(std::chrono::milliseconds(kFrameMs));
        StepFrames();
        XInterface::GameEngine().UpdateServerTime(kStartServerTime);
        for (const ColdEventId id :
             {ColdEventId::MapUIUpdatePos, ColdEventId::MapSendUpdateView, ColdEventId::MapCellClick,
              ColdEventId::MapMarchLineClick, ColdEventId::QuitCurrentLookAtMarch})
            ColdEvent::RegisterEvent(id, [this, id](const EventPtr& event) {
                const XVector2* cell = event ? std::any_cast<XVector2>(&event->data()) : nullptr;
                m_events.push_back({id, cell ? *cell : XVector2(-1, -1)});
            });
    }

    /// The relations of the lines and the zoom ranges, and the test's own rows.
    static void LoadMapRows(const std::string& rows) {
        LoadConfig(R"(
            CfgMapRelationList { Id: Self ArmyLineRes1: "green" ArmyLineRes2: "green_walked" }
            CfgMapRelationList { Id: Enemy ArmyLineRes1: "red" ArmyLineRes2: "missing" }
            CfgSysParamsList { Id: 179 ValuesInt: [220, 340, 250, 400, 300, 460] }
        )" + rows);
    }

    static MapMgr& Map() { return MapMgr::instance(); }
    static MapCamera& Camera() { return *Map().GetMapLogicCamera(); }
    static int32_t Now() { return XInterface::GameEngine().GetServerTimeNow(); }

    static constexpr int kFrameMs = 20;

    /// Whole frames of 20 ms, each with the map's two steps; the server clock follows.
    static void StepSeconds(float seconds) {
        const int frames = static_cast<int>(seconds * 1000 / kFrameMs + 0.5f);
        for (int i = 0; i < frames; ++i) {
            StepFrames();
            Map().OnRun();
            Map().OnRunLater();
        }
    }

    static MarchValueObject March(int32_t army, Config::ECRelationShip relation, int32_t act, int32_t from,
                                  int32_t to, int32_t begin, int32_t end, int32_t cancel = 0) {
        return {MarchId(7, army), relation, begin, end, cancel, act, from, to, false};
    }

    /// The cells that event `id` carried, in order; taken out of the record.
    std::vector<XVector2> CellsOf(ColdEventId id) {
        std::vector<XVector2> cells;
        for (const auto& [sent, event] : m_events) {
            if (sent == id)
                cells.push_back(event);
        }
        return cells;
    }
    int CountOf(ColdEventId id) const {
        int count = 0;
        for (const auto& [sent, event] : m_events)
            count += sent == id ? 1 : 0;
        return count;
    }
    void ForgetEvents() { m_events.clear(); }

    /// Gives the map a cell table whose every cell is of that land.
    static MapCellList::Cells& FillCells(uint16_t referId) {
        auto& list = Map().Data().MapCellConfigData();
        list = std::make_unique<MapCellList>();
        list->Config = std::make_unique<MapCellList::Cells>();
        for (MapCell& cell : *list->Config)
            cell.ReferId = referId;
        return *list->Config;
    }

    /// A sprite of that name, for a sheet.
    static Handle<Engine::Object> SpriteNamed(const std::string& name) {
        auto& sprite = Engine::Object::Create<Engine::Sprite>();
        sprite.SetName(name);
        return sprite;
    }

    TemplateAssets* m_assets = nullptr;
    Handle<Engine::Camera> m_camera;
    /// The march template's line quad.
    Handle<Engine::Mesh> m_lineMesh;
    /// The records are reused: a listener reads the cell during the call. (-1, -1) for another record.
    struct Sent {
        ColdEventId id;
        XVector2 event;
    };
    std::vector<Sent> m_events;

    /// A tile template with every part that a tile view looks for: the colour, the building or resource
    /// sprite, the name plate with its icon, background and text, the fall marker and icon, the wall piece
    /// and a red dot with its number under the name node.
    static Engine::SceneObject& TileTemplate(const std::string& name) {
        Engine::SceneObject& tile = Engine::SceneObject::Create(name, Engine::SceneObject::Home::Outside);
        for (const char* part : {"SrColor", "SrRes", "FallIndex", "SrWall"})
            Child(tile, part).AddComponent<Engine::SpriteRenderer>();
        Engine::SceneObject& plate = Child(tile, "NameNode");
        Engine::SceneObject& icon = Child(plate, "NameIcon");
        icon.AddComponent<Engine::SpriteRenderer>();
        Child(icon, "FallIcon").AddComponent<Engine::SpriteRenderer>();
        Child(plate, "NameBg").AddComponent<Engine::SpriteRenderer>();
        Child(plate, "TMName").AddComponent<Engine::TextMesh>();
        Engine::SceneObject& dot = Child(plate, "RedDot");
        Child(dot, "RedDotNum").AddComponent<Engine::TextMesh>();
        return tile;
    }

    /// The map root with every child that the map looks for.
    static Engine::SceneObject& MapRootTemplate() {
        Engine::SceneObject& root =
            Engine::SceneObject::Create("MapRoot", Engine::SceneObject::Home::Outside);
        for (const char* name : {"GroundMesh", "CastleRoot", "TerrainRoot", "BelongRoot", "MarchLineRoot",
                                 "MarkRoot", "IncidentRoot"})
            Child(root, name);
        Engine::SceneObject& ground = root.GetTransform().Find("GroundMesh")->Owner();
        for (const char* layer : {"Layer0", "Layer1", "Layer2"})
            Child(ground, layer);
        return root;
    }

private:
    static Engine::SceneObject& Child(Engine::SceneObject& parent, const std::string& name) {
        Engine::SceneObject& child = Engine::SceneObject::Create(name);
        child.GetTransform().SetParent(parent.GetTransform(), Engine::Transform::Keep::LocalPlacement);
        return child;
    }

    Engine::SceneObject& MarchTemplate() {
        Engine::SceneObject& march = Engine::SceneObject::Create("March", Engine::SceneObject::Home::Outside);
        Engine::SceneObject& line = Child(march, "MarchLine");
        auto& quad = Engine::Object::Create<Engine::Mesh>();
        quad.vertices = {{-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}};
        quad.triangles = {0, 3, 1, 0, 1, 2};
        line.AddComponent<Engine::MeshFilter>().sharedMesh = quad;
        m_lineMesh = quad;
        line.AddComponent<Engine::MeshRenderer>();
        UVMoveTile& tile = line.AddComponent<UVMoveTile>();
        tile.RectArray = {
            {"green", kGreenRect}, {"green_walked", kGreenWalkedRect}, {"red", {0, 32, 128, 16}}};
        Child(march, "flag").AddComponent<Engine::SpriteRenderer>();
        Engine::SceneObject& run = Child(march, "run");
        run.SetLayer(Engine::NameToLayer("SceneObjs"));
        run.AddComponent<Engine::BoxCollider>().size = {1, 1, 1};
        Engine::SceneObject& army = Child(run, "army");
        army.AddComponent<Engine::Animator>();
        army.AddComponent<Engine::SpriteRenderer>();
        Engine::SceneObject& hud = Child(run, "MarchTimeHud");
        hud.AddComponent<Engine::SpriteRenderer>();
        Child(hud, "icon").AddComponent<Engine::SpriteRenderer>();
        Engine::SceneObject& num = Child(hud, "num");
        for (const char* name : {"h1", "h2", "m1", "m2", "s1", "s2", "split", "split2"})
            Child(num, name).AddComponent<Engine::SpriteRenderer>();
        Child(run, "hl").AddComponent<Engine::SpriteRenderer>();
        return march;
    }

    void MakeCamera() {
        Engine::SceneObject& main = Engine::SceneObject::Create("Main Camera");
        main.SetTag(std::string(Engine::kMainCameraTag));
        m_camera = main.AddComponent<Engine::Camera>();
    }

    // The whole map's ground, which the camera's rays meet.
    static void MakeGround() {
        Engine::SceneObject& ground = Engine::SceneObject::Create("Ground");
        ground.SetLayer(Engine::NameToLayer("ground"));
        auto& box = ground.AddComponent<Engine::BoxCollider>();
        box.center = {1000, 0, -250};
        box.size = {2002, 0, 501};
    }
};

}  // namespace Zorlo::Testing
