/// The content of a stage layout file, apart from any battle. The file is the map's name plus ".bytes".
#pragma once

#include <memory>

#include "battle/flow/layout/MapRecords.h"
#include "battle/flow/layout/SceneGridData.h"
#include "engine/base/Bytes.h"

namespace Zorlo {

struct MapLayout {
    static constexpr int32_t kDefaultGridLength = 100;

    /// Of any version. Throws std::runtime_error or std::length_error for a file that is cut or damaged.
    static MapLayout Read(ByteArrayReadOnly& in);
    /// In the newest form, so an older version number is raised to that form's. Throws NullError without a
    /// grid.
    void Serialize(ByteArray& out) const;
    Bytes ToBytes() const;

    float m_version = 0;
    std::string m_sceneName;
    std::vector<MapUnitData> m_lisUnit;
    std::vector<MapConditionData> m_lisCondition;
    std::vector<MapScopeData> m_lisScope;
    /// Shared, because a trigger's own actions may remove it from the list. None is null.
    std::vector<std::shared_ptr<MapTriggerData>> m_lisTrigger;
    std::shared_ptr<const SceneGrid> m_gridData;
    XVector3 m_gridOrigin;  ///< The low corner of cell [0, 0].
    bool m_bShowMask = false;
    bool m_bNotHurt = false;  ///< Units played from cards cannot be hurt.
    int32_t m_gridLength = kDefaultGridLength;
    std::vector<int32_t> m_collider;
};

}  // namespace Zorlo
