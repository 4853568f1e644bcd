/// Loads a holder's stage layout, and saves it for the layout editor.
#pragma once

#include <optional>

#include "battle/flow/layout/MapData.h"
#include "engine/base/Delegate.h"

namespace Zorlo {

class MapDataMgr final : public IHolderWidget {
public:
    explicit MapDataMgr(RootHolder& holder) : m_holder(holder), m_curMapData(holder) {}

    void DoBegin() override;
    void DoEnd() override;

    /// For a battle. A layout that is missing, damaged or that the battle cannot use (LayoutCheck) is logged
    /// in one line, left out whole and gives false, without the callback.
    bool LoadMap(std::string_view mapName, const Delegate<void(MapData&)>& callback = {});
    /// `bRandomUnit` fits the units to this battle. Throws for a damaged file.
    void ReadMap(std::string_view mapName, ByteSpan bytes, bool bRandomUnit);

    MapData& GetCurMapData() { return m_curMapData; }
    const MapData& GetCurMapData() const { return m_curMapData; }

    // For the layout editor.

    /// Does nothing when there is no such file. The map's name becomes the file's, with its extension.
    void OpenMap(std::string_view fileName);
    /// Writes the two stage scripts into the developers' script folder and, if `bSaveBytes`, the layout too.
    void Save(bool bSaveBytes) const;
    /// Into the downloads' folder, under the map's name.
    void SaveByteData(ByteSpan data) const;

    void ClearMapUnitData() { m_curMapData.m_lisUnit.clear(); }
    void AddMapUnitData(MapUnitData unit) { m_curMapData.m_lisUnit.push_back(std::move(unit)); }
    std::vector<MapUnitData>& GetMapUnitDataList() { return m_curMapData.m_lisUnit; }
    void ClearMapScopeData() { m_curMapData.m_lisScope.clear(); }
    void AddMapScopeData(MapScopeData scope) { m_curMapData.m_lisScope.push_back(std::move(scope)); }
    void SetSceneName(std::string sceneName) { m_curMapData.m_sceneName = std::move(sceneName); }
    const std::string& GetSceneName() const { return m_curMapData.m_sceneName; }

private:
    /// For saving. Throws without one, and for one that could lead into another folder.
    const std::string& MapName() const;

    RootHolder& m_holder;
    std::optional<std::string> m_mapName;
    MapData m_curMapData;
};

}  // namespace Zorlo
