/// The world map's selection: the cell the player chose last, a pulsing marker on it (and on every cell of
/// the same dock), event 9007 to the hot-update map module, and the march look-at: the camera glides to a
/// march, highlights and follows it (9010) until the look-at ends (9011). Main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/scene/Transform.h"
#include "framework/core/modules/Singleton.h"
#include "math/XVector2.h"

namespace Zorlo {

struct MarchId;

namespace GameMap {
class Selection;
}

class SelectionMgr final : public Singleton<SelectionMgr> {
public:
    static constexpr std::string_view kMarkerPath = "World_New/Templates/selection";
    /// The windows that a tap on a march or the end of a drag closes.
    static constexpr int32_t kClosedWindows[] = {2001, 2013, 2015};

    /// Selects the cell as if it were tapped; showCellOp sends 9007. Nothing for a cell without a land row.
    void SimulateClick(XVector2 cell, bool showCellOp);
    void Select(XVector2 cell, bool showCellOp);
    /// Marks every cell of the dock's building and selects the dock's own cell.
    void HandleDock(int32_t index, bool showCellOp);
    /// Does as a tap on the dock that lists the cell.
    void HandleDockAttach(int32_t index, bool showCellOp);
    void SetSingleSelection(GameMap::Selection& marker, XVector2 cell);
    /// A spare marker copy, or a new one beside the main marker.
    Handle<GameMap::Selection> GetItem();
    void LazyInit();

    static void HideSelection();
    /// `node` is a march's runner, whose parent is named by the march's id; a name that is not one throws.
    static void LookAtMarchByTransformFromSceneClick(const Engine::Transform& node);
    static void LookAtMarchByIdFromUiClick(const MarchId& id);
    static void QuitCurrentLookAtMarch();

    /// Destroys every marker.
    void Clear();
    void OnLogout() override { Clear(); }
    std::string ToString() const override { return "SelectionMgr"; }

    XVector2 CurrentClickLogic{0, 0};
    int32_t CurrentClickIndex = 0;

    Handle<GameMap::Selection> MainMarker() const { return m_selection; }
    const std::vector<Handle<GameMap::Selection>>& ShownCopies() const { return m_current; }
    size_t SpareCopies() const { return m_queue.size(); }

private:
    static void LookAtMarch(const MarchId& id, bool fromScene);

    Handle<GameMap::Selection> m_selection;
    std::deque<Handle<GameMap::Selection>> m_queue;
    std::vector<Handle<GameMap::Selection>> m_current;
};

}  // namespace Zorlo
