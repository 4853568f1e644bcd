/// The fixed layer's one owner of the world map. It loads the map data once a process, builds the map's
/// scene objects when the world-map scene is set up (root, terrain, camera and fog), keeps
/// every march and steps them each frame, hides and shows the map with its scene, and carries out what the
/// hot-update map module asks: marches, camera moves and cell queries.
///
/// The instance and its loaded data outlive logouts; a logout clears only the scene side. The framework
/// steps it every frame whatever scene is shown. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/scene/Transform.h"
#include "framework/core/containers/XMap.h"
#include "framework/core/modules/Singleton.h"
#include "math/XVector2.h"
#include "worldmap/MapData.h"
#include "worldmap/MapTerrainSources.h"
#include "worldmap/MarchId.h"
#include "worldmap/TileBase.h"

namespace Zorlo {

namespace Engine {
class Camera;
class SceneObject;
}  // namespace Engine

class FogCtrl;
class MapCamera;
class MapTerrainMgr;
class MarchEntity;
struct Tile;

/// It is also what the terrain's grid sees of the camera.
class MapMgr final : public Singleton<MapMgr>, public MapCameraView {
public:
    static constexpr std::string_view MapRootPath = "World_New/Templates/MapRoot";
    /// Loaded ahead on devices that can spare the memory, so that the main city opens quickly.
    static constexpr std::string_view kMainCityRootPath = "uisystem/MainCity/MainCityRoot";
    static constexpr int32_t kRebuildProgress = 50;

    MapMgr();
    ~MapMgr() override;

    // The scene's side.

    /// Answers at once when the data is loaded already.
    void LoadMap(MapData::LoadResult loadResult);
    /// Builds the map's scene objects; without the root template it logs "MapRoot path error" and builds
    /// nothing, and a root whose ground lacks one of its layers is logged and leaves the map as empty.
    void Rebuild();
    void Show();
    void Hide();
    /// From the camera after each zoom step: true while it is zoomed in as far as it goes.
    void ZoomMin(bool min);
    /// Every frame: steps the marches and drops those that ended.
    void OnRun();
    /// Every frame after all updates: puts the runners in place.
    void OnRunLater();
    /// The scene objects go; the data stays.
    void Clear();
    /// Asks the hot-update map module to centre on the player's city, after a battle.
    static void GoToSelfPosStatic();

    // Marches.

    /// Reconciles the real marches with the server's list; with `removeLastView`, those it no longer holds
    /// go, the player's own excepted.
    void HandleMarchList(std::span<const MarchValueObject> marches, bool removeLastView);
    /// addToDic: a real march, refreshed when its value changed. Otherwise a dummy march, shown and never
    /// reconciled; a second one of an id refreshes the first.
    void HandleMarchSingle(const MarchValueObject& value, bool addToDic);
    void RmMarchDirectly(const MarchId& id);
    /// The real march of the id, else the dummy one, else null.
    MarchEntity* GetMarchEntity(const MarchId& id) const;
    int32_t RealMarchCount() const { return m_marchMap.Count(); }
    int32_t DummyMarchCount() const { return m_dummyMarchMap.Count(); }
    MarchLineUiHideFlag HideFlag() const { return m_hideFlag; }

    // Cells.

    MapData& Data() { return m_data; }
    MapCell GetCellData(int32_t index) const { return m_data.GetCellData(index); }
    MapCell GetCellData(int32_t x, int32_t y) const { return m_data.GetCellData(x, y); }
    /// The cell that the selection holds.
    MapCell GetCurrentClickCellData() const;

    // The camera; each does nothing, or answers (0, 0) or null, without one.

    void GotoPos(int32_t x, int32_t y);
    void GotoWorld(const Engine::Vector3& world);
    void TweenToPosition(const Engine::Vector3& world, Delegate<void(bool)> callback);
    void FollowTarget(Handle<Engine::Transform> node);
    void UpdateView(XVector2 cell);
    void SetOrthographicSize(float size);
    XVector2 GetCameraCenterLogic() const override;
    XVector2 GetNetLogic() const;
    Handle<Engine::Camera> GetMapCamera() const;
    Handle<MapCamera> GetMapLogicCamera() const { return m_mapCamera; }

    // The terrain; each does nothing, or answers false or null, without one.

    /// The terrain's window around cell (x, y); y is even.
    void RefreshMesh(int32_t x, int32_t y);
    /// The shadow around the last window's centre.
    void RefreshShadow();
    bool IsBright(int32_t index) const;
    /// For each cell of the last shadow's view: 16 when dark, else the mask of its dark diagonal neighbours.
    const XMap<int32_t, uint8_t>* GetMergeShadow() const;
    MapTerrainMgr* Terrain() const { return m_mapTerrainMgr.get(); }

    // The terrain's tile views; each does nothing, or answers null, without a terrain.

    TilePtr GetLand(int32_t index) const;
    void SetCastleNeighborLands(int32_t center);
    void RevertCastleNeighborLands(int32_t center, int32_t grid);
    void RevertOrigin(int32_t index, bool keepRelation);
    void ReplaceLandByGivenTile(int32_t index, const Tile& tile);
    void ReplaceLandByTile(int32_t index);
    Handle<FogCtrl> Fog() const { return m_fogCtrl; }

    /// The developer text of the first real march, else of the first dummy one, else "".
    std::string GMTest() const;

    // The map root's children.

    Handle<Engine::Transform> MapRoot() const { return m_mapRoot; }
    Handle<Engine::Transform> GroundMesh() const { return m_groundMesh; }
    Handle<Engine::Transform> CastleRoot() const { return m_castleRoot; }
    Handle<Engine::Transform> TerrainRoot() const { return m_terrainRoot; }
    Handle<Engine::Transform> BelongRoot() const { return m_belongRoot; }
    Handle<Engine::Transform> MarchLineRoot() const { return m_marchLineRoot; }
    Handle<Engine::Transform> MarkRoot() const { return m_markRoot; }
    Handle<Engine::Transform> IncidentRoot() const { return m_incidentRoot; }
    /// The three roots kept for the hot-update layer, which may put its own nodes in their place.
    void SetBelongRoot(Handle<Engine::Transform> root) { m_belongRoot = root; }
    void SetMarkRoot(Handle<Engine::Transform> root) { m_markRoot = root; }
    void SetIncidentRoot(Handle<Engine::Transform> root) { m_incidentRoot = root; }

    /// Kept for the hot-update layer; the main city's camera is read by the building follower.
    Handle<Engine::Transform> mainCityRoot() const { return m_mainCityRoot; }
    void SetMainCityRoot(Handle<Engine::Transform> root) { m_mainCityRoot = root; }
    Handle<Engine::Camera> mainCityCamera;

    void OnLogout() override { SelfOnlyClear(); }
    /// Stays, and keeps its data, for the whole process.
    bool KillInstance() override { return false; }
    std::string ToString() const override { return "MapMgr"; }

private:
    using MarchMap = XMap<MarchId, std::unique_ptr<MarchEntity>>;

    void SelfOnlyClear();
    void FindRoots();
    /// False, with a line in the log, for a root whose ground lacks a layer that the terrain is drawn on.
    bool HasGroundLayers() const;
    void ForgetRoots();
    void TellFlags();
    void SetFlag(MarchLineUiHideFlag flag, bool set);
    static void StepAll(MarchMap& marches, std::vector<MarchId>& ended, float dt);
    void CreateMarchEntity(MarchMap& marches, const MarchValueObject& value);
    void FlushMarchList(std::span<const MarchValueObject> marches, bool removeLastView);

    Handle<Engine::Transform> m_mapRoot;
    Handle<Engine::Transform> m_groundMesh;
    Handle<Engine::Transform> m_castleRoot;
    Handle<Engine::Transform> m_terrainRoot;
    Handle<Engine::Transform> m_belongRoot;
    Handle<Engine::Transform> m_marchLineRoot;
    Handle<Engine::Transform> m_markRoot;
    Handle<Engine::Transform> m_incidentRoot;
    Handle<Engine::Transform> m_mainCityRoot;

    MapData m_data;
    std::unique_ptr<MapTerrainMgr> m_mapTerrainMgr;
    Handle<MapCamera> m_mapCamera;
    Handle<FogCtrl> m_fogCtrl;
    MarchLineUiHideFlag m_hideFlag = MarchLineUiHideFlag::None;

    // Work lists, kept so that the frame's pass and the list's reconciling allocate nothing once grown.
    std::vector<MarchId> m_markEndMarch;
    std::vector<MarchId> m_markEndMarchForDummy;
    std::vector<MarchId> m_forFlushMarchIdsNew;
    std::vector<MarchId> m_forFlushMarchIdsRemove;
    // Lists handed in while one is being reconciled, in the order they came.
    struct WaitingList {
        std::vector<MarchValueObject> marches;
        bool removeLastView = false;
    };
    bool m_isFlushing = false;
    std::vector<WaitingList> m_waitingLists;

    MarchMap m_marchMap;
    MarchMap m_dummyMarchMap;
};

}  // namespace Zorlo
