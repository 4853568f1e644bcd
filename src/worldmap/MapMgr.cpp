/*
 * Builds the world map's scene side and runs its marches. Rebuild makes the root, then the terrain
 * on it, then the camera and fog; SelfOnlyClear takes down camera, fog, marches and terrain.
 * Between the two, camera and terrain calls are forwarded, and do nothing or answer an empty value
 * when their target is absent. Marches live in two maps, real and dummy: HandleMarchList feeds
 * FlushMarchList, which reconciles the real ones, while OnRun steps both maps and drops what has
 * ended. A march leaves its map before it is destroyed.
 */
#include "worldmap/MapMgr.h"

#include <fmt/format.h>

#include <algorithm>

#include "assets/ABMgr.h"
#include "engine/base/ScopeExit.h"
#include "engine/graphics/Camera.h"
#include "engine/platform/Time.h"
#include "engine/resources/Instantiate.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/facades/XObject.h"
#include "framework/core/hotfix/HotfixMgr.h"
#include "framework/core/log/XLog.h"
#include "framework/core/utils/DeviceMemory.h"
#include "framework/core/utils/SceneExtensions.h"
#include "framework/scene/LoadingMgr.h"
#include "ui/WindowMgr.h"
#include "worldmap/FogCtrl.h"
#include "worldmap/MapCamera.h"
#include "worldmap/MapTerrainMgr.h"
#include "worldmap/MapUtil.h"
#include "worldmap/MarchEntity.h"
#include "worldmap/SelectionMgr.h"
#include "worldmap/StandardWorldGL.h"
#include "worldmap/TileMgr.h"

namespace Zorlo {

// Constructor and destructor are defined here because the header only declares MapTerrainMgr and
// MarchEntity, and a unique_ptr can destroy its object only where the type is complete.
MapMgr::MapMgr() = default;
MapMgr::~MapMgr() = default;

void MapMgr::LoadMap(MapData::LoadResult loadResult) { m_data.LoadMap(std::move(loadResult)); }

void MapMgr::Rebuild() {
    ABMgr& assets = ABMgr::instance();
    // Skipped on a low-memory device; nothing below depends on this asset.
    if (!XUtils::IsLowMemoryDevice()) {
        assets.LoadAsset<Engine::SceneObject>(std::string(kMainCityRootPath));
        assets.KeepAssetInCurrentScene(kMainCityRootPath);
    }
    LoadingMgr::Displayed().SetProgress(ResId::MainUI, kRebuildProgress);

    const Handle<Engine::SceneObject> rootTemplate =
        assets.LoadAsset<Engine::SceneObject>(std::string(MapRootPath));
    if (!rootTemplate) {
        XLog::LogError("MapRoot path error");
        return;
    }
    Engine::SceneObject& root = Engine::Instantiate(*rootTemplate);
    m_mapRoot = root.GetTransform();
    assets.RequireAsset(MapRootPath, Handle<Engine::Object>(root));
    // The lookup comes first because HasGroundLayers reads m_groundMesh, and the terrain below is
    // handed that node dereferenced.
    FindRoots();
    if (!HasGroundLayers()) {
        // As without a root: no terrain, camera or fog, and the rest of the scene's set-up goes on.
        XObject::Destroy(root);
        // Empties the handles along with the root, so that MapRoot() and the other accessors do
        // not go on answering nodes of a destroyed object.
        ForgetRoots();
        return;
    }

    m_mapTerrainMgr = std::make_unique<MapTerrainMgr>(*m_groundMesh, m_data, &TileMgr::instance());
    m_mapTerrainMgr->InitMesh();
    // With no main camera the terrain still stands, but m_mapCamera and m_fogCtrl are not set
    // here, and the camera calls further down have nothing to forward to.
    if (const Handle<Engine::Camera> main = Engine::Camera::Main()) {
        Engine::SceneObject& cameraObject = main->Owner();
        m_mapCamera = XExtensions::GetSafeComponent<MapCamera>(cameraObject);
        m_mapCamera->Init();
        m_fogCtrl = XExtensions::GetSafeComponent<FogCtrl>(cameraObject);
        // The scene may have put the grid on the camera; it draws around the camera's centre.
        if (const Handle<StandardWorldGL> grid = cameraObject.GetComponent<StandardWorldGL>())
            grid->SetCameraView(this);
    }
    // A window may be hiding the scene already. This comes last so that Hide finds the camera just
    // made and stops it; any earlier, only the hide flag would be set.
    if (WindowMgr::instance().GetCauseHideCount() > 0)
        Hide();
}

// Also replaces the three roots that the hot-update layer can set, so its own nodes have to be set
// again after a Rebuild. Of the children, only GroundMesh is tested afterwards.
void MapMgr::FindRoots() {
    const Engine::Transform& root = *m_mapRoot;
    m_groundMesh = root.Find("GroundMesh");
    m_castleRoot = root.Find("CastleRoot");
    m_terrainRoot = root.Find("TerrainRoot");
    m_belongRoot = root.Find("BelongRoot");
    m_marchLineRoot = root.Find("MarchLineRoot");
    m_markRoot = root.Find("MarkRoot");
    m_incidentRoot = root.Find("IncidentRoot");
}

// MissingLayer answers the name of a layer that is absent, or an empty text when none is. Without
// the ground node itself the log reads "MapRoot has no GroundMesh".
bool MapMgr::HasGroundLayers() const {
    const std::string_view missing = m_groundMesh ? MapTerrainMgr::MissingLayer(*m_groundMesh) : "GroundMesh";
    if (missing.empty())
        return true;
    XLog::LogError(fmt::format("MapRoot has no {}", missing));
    return false;
}

// The main city root stays, as it is not a child of the map root.
void MapMgr::ForgetRoots() {
    for (Handle<Engine::Transform>* node : {&m_mapRoot, &m_groundMesh, &m_castleRoot, &m_terrainRoot,
                                            &m_belongRoot, &m_marchLineRoot, &m_markRoot, &m_incidentRoot})
        *node = {};
}

// Undoes Hide. The flag changes even without a camera, so marches made before or after the camera
// agree on it.
void MapMgr::Show() {
    if (MapCamera* camera = m_mapCamera.Get())
        camera->SetWorking(true);
    SetFlag(MarchLineUiHideFlag::ByScene, false);
}

void MapMgr::Hide() {
    if (MapCamera* camera = m_mapCamera.Get())
        camera->SetWorking(false);
    SetFlag(MarchLineUiHideFlag::ByScene, true);
}

void MapMgr::ZoomMin(bool min) { SetFlag(MarchLineUiHideFlag::ByCameraView, min); }

// Dummy marches keep the flags that they were made with.
void MapMgr::SetFlag(MarchLineUiHideFlag flag, bool set) {
    // Each cause of hiding has its own bit, so ending one leaves the other. With ByScene and
    // ByCameraView both set, Show clears ByScene alone, and the marches are still told
    // ByCameraView.
    m_hideFlag = set ? m_hideFlag | flag : m_hideFlag & ~flag;
    TellFlags();
}

void MapMgr::TellFlags() {
    for (auto& [id, march] : m_marchMap)
        march->ChangeFlag(m_hideFlag);
}

void MapMgr::OnRun() {
    // Read once, so that real and dummy marches advance by the same time in a frame.
    const float dt = Engine::Time::DeltaSeconds();
    if (!m_marchMap.IsEmpty())
        StepAll(m_marchMap, m_markEndMarch, dt);
    if (!m_dummyMarchMap.IsEmpty())
        StepAll(m_dummyMarchMap, m_markEndMarchForDummy, dt);
}

// The map is not changed while it is walked: ended marches go after the pass.
void MapMgr::StepAll(MarchMap& marches, std::vector<MarchId>& ended, float dt) {
    // The list is a member reused each frame; clearing it keeps its storage but drops the ids of
    // the last pass.
    ended.clear();
    for (auto& [id, march] : marches) {
        if (!march->Update(dt))
            ended.push_back(id);
    }
    for (const MarchId& id : ended) {
        // Looked up again rather than assumed: destroying an earlier march of this list may have
        // removed this one already.
        if (std::unique_ptr<MarchEntity>* march = marches.Find(id)) {
            std::unique_ptr<MarchEntity> gone = std::move(*march);
            marches.Remove(id);
            gone->Destroy();
        }
    }
}

void MapMgr::OnRunLater() {
    for (auto& [id, march] : m_marchMap)
        march->OnLateUpdate();
    for (auto& [id, march] : m_dummyMarchMap)
        march->OnLateUpdate();
}

void MapMgr::Clear() { SelfOnlyClear(); }

// Serves both Clear and a logout. A second call finds nothing left to destroy. m_hideFlag is not
// reset, so marches made later start with the flags as they stood.
void MapMgr::SelfOnlyClear() {
    if (MapCamera* camera = m_mapCamera.Get())
        camera->Destroy();
    m_mapCamera = {};
    if (FogCtrl* fog = m_fogCtrl.Get())
        fog->Dispose();
    m_fogCtrl = {};
    for (MarchMap* marches : {&m_marchMap, &m_dummyMarchMap}) {
        // The marches are moved to a local map and the member is emptied before the walk. A lookup
        // or removal set off by a Destroy then meets the empty member, not the map being walked.
        MarchMap gone = std::move(*marches);
        *marches = MarchMap();
        for (auto& [id, march] : gone)
            march->Destroy();
    }
    if (m_mapTerrainMgr) {
        m_mapTerrainMgr->Clear();
        m_mapTerrainMgr.reset();
    }
}

// The class and method are found by name at run time, so renaming either in the hot-update layer
// needs the same change here.
void MapMgr::GoToSelfPosStatic() { XInterface::HotfixMgr().Invoke("ZHotfix.HotMapMgr", "GoToSelfPosStatic"); }

// Removing a highlighted march ends the look-at, and a handler of that may reconcile again: such a list waits
// until the one under way is done, so that no work list or map is changed while it is walked.
void MapMgr::HandleMarchList(std::span<const MarchValueObject> marches, bool removeLastView) {
    if (m_isFlushing) {
        // The span does not own its marches, and the caller's storage may be gone when the list's
        // turn comes, hence the copy.
        m_waitingLists.push_back({std::vector(marches.begin(), marches.end()), removeLastView});
        return;
    }
    m_isFlushing = true;
    // Runs on an exception too; otherwise m_isFlushing would stay true and every later list would
    // only be queued.
    const ScopeExit done([this] {
        m_isFlushing = false;
        m_waitingLists.clear();
    });
    FlushMarchList(marches, removeLastView);
    while (!m_waitingLists.empty()) {
        // Taken out before it is flushed, since the flush may append to m_waitingLists and move
        // its elements. If A is under way when B and C arrive, the order is A, B, C.
        const WaitingList next = std::move(m_waitingLists.front());
        m_waitingLists.erase(m_waitingLists.begin());
        FlushMarchList(next.marches, next.removeLastView);
    }
}

// With marches 1, 2 and 3 on the map and a list of 2 and 4, removeLastView drops 1 and 3, then 2
// is refreshed if changed and 4 is created. An empty list then removes all but those that stay on
// remove. Without removeLastView nothing is removed.
void MapMgr::FlushMarchList(std::span<const MarchValueObject> marches, bool removeLastView) {
    if (removeLastView) {
        m_forFlushMarchIdsNew.clear();
        for (const MarchValueObject& value : marches)
            m_forFlushMarchIdsNew.push_back(value.marchId);
        m_forFlushMarchIdsRemove.clear();
        for (const auto& [id, march] : m_marchMap) {
            if (std::find(m_forFlushMarchIdsNew.begin(), m_forFlushMarchIdsNew.end(), id) ==
                m_forFlushMarchIdsNew.end())
                m_forFlushMarchIdsRemove.push_back(id);
        }
        // A march leaves the map before it goes, so that whatever its going sets off finds it gone.
        for (const MarchId& id : m_forFlushMarchIdsRemove) {
            // Searched anew for each id, because the going of an earlier march may have taken this
            // one off the map.
            std::unique_ptr<MarchEntity>* march = m_marchMap.Find(id);
            if (!march || (*march)->StaysOnRemove())
                continue;
            std::unique_ptr<MarchEntity> gone = std::move(*march);
            m_marchMap.Remove(id);
            gone->DestroyByRemove();
        }
    }
    for (const MarchValueObject& value : marches)
        HandleMarchSingle(value, true);
}

void MapMgr::HandleMarchSingle(const MarchValueObject& value, bool addToDic) {
    MarchMap& marches = addToDic ? m_marchMap : m_dummyMarchMap;
    if (std::unique_ptr<MarchEntity>* existing = marches.Find(value.marchId)) {
        // An equal value is skipped, so a list that repeats unchanged marches costs one comparison
        // for each of them.
        if (!((*existing)->Value() == value))
            (*existing)->DoRefresh(value);
        return;
    }
    CreateMarchEntity(marches, value);
}

void MapMgr::CreateMarchEntity(MarchMap& marches, const MarchValueObject& value) {
    auto march = std::make_unique<MarchEntity>(value, m_hideFlag);
    MarchEntity& made = *march;
    // Added before Create, so that code which Create sets off can find the march by its id. The
    // reference stays good after the move, since only the pointer changes hands.
    marches.Add(value.marchId, std::move(march));
    made.Create();
}

// Touches real marches only, and does not ask StaysOnRemove, so a march that a list would spare
// goes too. An unknown id is ignored.
void MapMgr::RmMarchDirectly(const MarchId& id) {
    std::unique_ptr<MarchEntity>* march = m_marchMap.Find(id);
    if (!march)
        return;
    std::unique_ptr<MarchEntity> gone = std::move(*march);
    m_marchMap.Remove(id);
    gone->Destroy();
}

// The map keeps ownership: the pointer is good only until the march ends or is removed, so look it
// up again rather than store it.
MarchEntity* MapMgr::GetMarchEntity(const MarchId& id) const {
    if (const std::unique_ptr<MarchEntity>* march = m_marchMap.Find(id))
        return march->get();
    if (const std::unique_ptr<MarchEntity>* march = m_dummyMarchMap.Find(id))
        return march->get();
    return nullptr;
}

// Throws std::out_of_range when the selected cell's index lies outside the table.
MapCell MapMgr::GetCurrentClickCellData() const {
    return m_data.GetCellData(MapUtil::LogicToIndex(SelectionMgr::instance().CurrentClickLogic));
}

void MapMgr::GotoPos(int32_t x, int32_t y) { GotoWorld(MapUtil::TileToWorldPosRef(x, y)); }

void MapMgr::GotoWorld(const Engine::Vector3& world) {
    MapCamera* camera = m_mapCamera.Get();
    if (!camera)
        return;
    // The look-at ends before the camera is moved. Without a camera the return above leaves the
    // look-at as it is.
    SelectionMgr::QuitCurrentLookAtMarch();
    camera->SetCameraPosition(world);
}

// Without a camera the callback is dropped uncalled, so nothing essential should wait on it.
void MapMgr::TweenToPosition(const Engine::Vector3& world, Delegate<void(bool)> callback) {
    if (MapCamera* camera = m_mapCamera.Get())
        camera->TweenToPosition(world, std::move(callback));
}

void MapMgr::FollowTarget(Handle<Engine::Transform> node) {
    if (MapCamera* camera = m_mapCamera.Get())
        camera->FollowTarget(node);
}

void MapMgr::UpdateView(XVector2 cell) {
    if (MapCamera* camera = m_mapCamera.Get())
        camera->UpdateView(cell);
}

void MapMgr::SetOrthographicSize(float size) {
    if (MapCamera* camera = m_mapCamera.Get())
        camera->SetOrthographicSize(size);
}

// Zero also stands for "no camera", so a caller cannot tell that from a true centre at (0, 0).
XVector2 MapMgr::GetCameraCenterLogic() const {
    const MapCamera* camera = m_mapCamera.Get();
    return camera ? camera->GetCameraCenterLogic() : XVector2::zero;
}

XVector2 MapMgr::GetNetLogic() const {
    const MapCamera* camera = m_mapCamera.Get();
    return camera ? camera->GetNetLogic() : XVector2::zero;
}

Handle<Engine::Camera> MapMgr::GetMapCamera() const {
    const MapCamera* camera = m_mapCamera.Get();
    return camera ? camera->mapCamera : Handle<Engine::Camera>();
}

void MapMgr::RefreshMesh(int32_t x, int32_t y) {
    if (m_mapTerrainMgr)
        m_mapTerrainMgr->RefreshMesh(x, y);
}

void MapMgr::RefreshShadow() {
    if (m_mapTerrainMgr)
        m_mapTerrainMgr->RefreshShadow();
}

bool MapMgr::IsBright(int32_t index) const { return m_mapTerrainMgr && m_mapTerrainMgr->IsBright(index); }

// Points into the terrain's own map, and is no longer valid once SelfOnlyClear has destroyed the
// terrain.
const XMap<int32_t, uint8_t>* MapMgr::GetMergeShadow() const {
    return m_mapTerrainMgr ? &m_mapTerrainMgr->GetMergeShadow() : nullptr;
}

std::string MapMgr::GMTest() const {
    // Returns in the first pass, so the loop merely picks the first entry, if there is one.
    for (const auto& [id, march] : m_marchMap)
        return march->GmTest();
    for (const auto& [id, march] : m_dummyMarchMap)
        return march->GmTest();
    return {};
}

TilePtr MapMgr::GetLand(int32_t index) const {
    return m_mapTerrainMgr ? m_mapTerrainMgr->GetLand(index) : nullptr;
}

void MapMgr::SetCastleNeighborLands(int32_t center) {
    if (m_mapTerrainMgr)
        m_mapTerrainMgr->SetCastleNeighborLands(center);
}

void MapMgr::RevertCastleNeighborLands(int32_t center, int32_t grid) {
    if (m_mapTerrainMgr)
        m_mapTerrainMgr->RevertCastleNeighborLands(center, grid);
}

void MapMgr::RevertOrigin(int32_t index, bool keepRelation) {
    if (m_mapTerrainMgr)
        m_mapTerrainMgr->RevertOrigin(index, keepRelation);
}

void MapMgr::ReplaceLandByGivenTile(int32_t index, const Tile& tile) {
    if (m_mapTerrainMgr)
        m_mapTerrainMgr->ReplaceLandByGivenTile(index, tile);
}

void MapMgr::ReplaceLandByTile(int32_t index) {
    if (m_mapTerrainMgr)
        m_mapTerrainMgr->ReplaceLandByTile(index);
}

}  // namespace Zorlo
