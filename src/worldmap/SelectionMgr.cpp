/*
 * Turns a click on a map cell into placed markers, a stored current cell and an event, and moves
 * the camera to marches. SimulateClick retires the old dock copies, then branches on the cell's
 * land type; each branch that finds its data ends in Select, which moves the main marker. Copies
 * travel between m_current, the shown ones, and m_queue, the hidden ones kept for reuse. The march
 * look-at is separate: it uses none of the markers and finishes in a callback after the camera's
 * glide.
 */
#include "worldmap/SelectionMgr.h"

#include <algorithm>

#include "assets/ABMgr.h"
#include "config/PBData.h"
#include "config/proto/Map.pb.h"
#include "config/proto/WorldEnums.pb.h"
#include "engine/graphics/Renderers.h"
#include "engine/resources/Instantiate.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/events/ColdEvent.h"
#include "framework/core/events/GameEventArgs.h"
#include "framework/core/utils/SceneExtensions.h"
#include "ui/ColdWindow.h"
#include "worldmap/MapMgr.h"
#include "worldmap/MapUtil.h"
#include "worldmap/MarchEntity.h"
#include "worldmap/Selection.h"

namespace Zorlo {

namespace {

void DestroyMarker(const Handle<GameMap::Selection>& marker) {
    if (GameMap::Selection* shown = marker.Get())
        shown->Owner().DestroyNow();
}

}  // namespace

// Leaves m_selection empty when the asset does not load, so the next SimulateClick tries again.
void SelectionMgr::LazyInit() {
    ABMgr& assets = ABMgr::instance();
    const Handle<Engine::SceneObject> marker =
        assets.LoadAsset<Engine::SceneObject>(std::string(kMarkerPath));
    if (!marker)
        return;
    Engine::SceneObject& copy = Engine::Instantiate(*marker);
    assets.RequireAsset(kMarkerPath, Handle<Engine::Object>(copy));
    m_selection = XExtensions::GetSafeComponent<GameMap::Selection>(copy);
}

// Without the marker asset the choice still counts and is told; only nothing shows.
void SelectionMgr::SimulateClick(XVector2 cell, bool showCellOp) {
    if (!m_selection)
        LazyInit();
    // Retires the copies of the previous dock before the land row is looked up, so they are hidden
    // even when the new cell has none. A copy that no longer exists is dropped instead of queued.
    for (const Handle<GameMap::Selection>& copy : m_current) {
        if (copy) {
            copy->Owner().SetActive(false);
            m_queue.push_back(copy);
        }
    }
    m_current.clear();

    const int32_t index = MapUtil::LogicToIndex(cell);
    const MapCell record = MapMgr::instance().GetCellData(index);
    const auto& land = Config::PBData::MapLandDic().TryGetValue(record.ReferId);
    if (!land)
        return;
    switch (land->landtype()) {
        case Config::Shipside:
        case Config::Dock: HandleDock(index, showCellOp); break;
        case Config::Ferry: HandleDockAttach(index, showCellOp); break;
        default: Select(cell, showCellOp); break;
    }
}

// A dock with three attached cells shows three copies and the main marker on the dock itself. An
// index without a building selects nothing.
void SelectionMgr::HandleDock(int32_t index, bool showCellOp) {
    const auto& building = Config::PBData::MapBuildingDic().TryGetValue(index);
    if (!building)
        return;
    for (const int32_t attached : building->attachindexes()) {
        const Handle<GameMap::Selection> copy = GetItem();
        // Without a main marker there is nothing to clone, yet the loop must not end the call:
        // Select below still stores the cell and sends the event.
        if (!copy)
            continue;
        SetSingleSelection(*copy, MapUtil::IndexToTile(attached));
        m_current.push_back(copy);
    }
    Select(MapUtil::IndexToTile(index), showCellOp);
}

// Searches the buildings one by one and stops at the first that lists the cell. The building's id
// is passed on as a cell index, because HandleDock uses that number both as the table's key and as
// the dock's place.
void SelectionMgr::HandleDockAttach(int32_t index, bool showCellOp) {
    for (const auto& [id, building] : Config::PBData::MapBuildingDic()) {
        const auto& attached = building->attachindexes();
        if (std::find(attached.begin(), attached.end(), index) != attached.end()) {
            HandleDock(building->id(), showCellOp);
            return;
        }
    }
}

void SelectionMgr::Select(XVector2 cell, bool showCellOp) {
    // Both forms of the cell are stored before the event goes out, so its handlers already read
    // the new choice.
    CurrentClickLogic = cell;
    CurrentClickIndex = MapUtil::LogicToIndex(cell);
    if (GameMap::Selection* marker = m_selection.Get())
        SetSingleSelection(*marker, cell);
    if (showCellOp)
        ColdEvent::SendEvent(ColdEventId::MapCellClick,
                             std::make_shared<GameEventArgs>(ColdEventId::MapCellClick, cell));
}

// Serves the main marker and the copies alike. It activates, turns, places and sorts the marker,
// so a reused or freshly cloned one keeps nothing of its earlier cell.
void SelectionMgr::SetSingleSelection(GameMap::Selection& marker, XVector2 cell) {
    marker.Owner().SetActive(true);
    Engine::Transform& transform = marker.GetTransform();
    transform.SetRotation(MapUtil::XzRotation);
    Engine::Vector3 centre = MapUtil::TileToWorldPosRef(cell);
    centre.y = 0;
    transform.SetPosition(centre);
    if (Engine::Renderer* renderer = marker.Renderer.Get())
        MapUtil::SyncHeight(*renderer, Config::ECMapElementOrder::Selection);
    // Restarts the pulse from full alpha also for a marker that was already active, as on a second
    // tap.
    marker.ReTween();
}

Handle<GameMap::Selection> SelectionMgr::GetItem() {
    // Takes spares from the front and discards those whose object is gone, until one is alive or
    // the queue is empty.
    while (!m_queue.empty()) {
        const Handle<GameMap::Selection> spare = m_queue.front();
        m_queue.pop_front();
        if (spare)
            return spare;
    }
    GameMap::Selection* main = m_selection.Get();
    if (!main)
        return {};
    Engine::SceneObject& copy = Engine::Instantiate(main->Owner());
    XExtensions::Attach(copy.GetTransform(), main->GetTransform().Parent());
    return copy.GetComponent<GameMap::Selection>();
}

// Closes windows only; the markers and the current cell stay as they are.
void SelectionMgr::HideSelection() {
    for (const int32_t window : kClosedWindows)
        ColdWindow::CloseWindow(window, CloseFlag::Destroy);
}

void SelectionMgr::LookAtMarchByTransformFromSceneClick(const Engine::Transform& node) {
    const Handle<Engine::Transform> parent = node.Parent();
    if (!parent)
        return;
    // A parent named "(7,3)" gives user 7 and army 3.
    LookAtMarch(MarchId::Parse(parent->Owner().Name()), true);
}

void SelectionMgr::LookAtMarchByIdFromUiClick(const MarchId& id) { LookAtMarch(id, false); }

// The glide may outlast the march: its end looks the march up again by its id.
void SelectionMgr::LookAtMarch(const MarchId& id, bool fromScene) {
    MapMgr& map = MapMgr::instance();
    const MarchEntity* march = map.GetMarchEntity(id);
    if (!march)
        return;
    // The id is captured by value, since the caller's reference may be gone when the glide ends.
    // The callback ignores its argument and selects the march whichever value it gets.
    map.TweenToPosition(march->RunnerPos(), [id, fromScene](bool /*glided*/) {
        MapMgr& manager = MapMgr::instance();
        MarchEntity* still = manager.GetMarchEntity(id);
        if (!still || still->IsDestroyed())
            return;
        still->OnSelect(true);
        manager.FollowTarget(still->RunnerTf());
        if (fromScene)
            ColdEvent::SendEvent(ColdEventId::MapMarchLineClick,
                                 std::make_shared<GameEventArgs>(ColdEventId::MapMarchLineClick, id));
    });
}

// Releases the camera and sends the event even when no march is highlighted.
void SelectionMgr::QuitCurrentLookAtMarch() {
    if (MarchEntity* high = MarchEntity::HighEntity())
        high->OnSelect(false);
    MapMgr::instance().FollowTarget({});
    ColdEvent::SendEvent(ColdEventId::QuitCurrentLookAtMarch,
                         std::make_shared<GameEventArgs>(ColdEventId::QuitCurrentLookAtMarch));
}

void SelectionMgr::Clear() {
    for (const Handle<GameMap::Selection>& copy : m_current)
        DestroyMarker(copy);
    for (const Handle<GameMap::Selection>& copy : m_queue)
        DestroyMarker(copy);
    m_current.clear();
    m_queue.clear();
    DestroyMarker(m_selection);
    // An empty handle makes the next SimulateClick load the marker again through LazyInit.
    m_selection = {};
}

}  // namespace Zorlo
