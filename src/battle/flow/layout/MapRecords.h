/// The records of a stage layout. Lengths are centimetres and angles degrees.
///
/// Each is written in the newest form, and read in that of the file's version. A reader throws for a count
/// that the file cannot hold; a file that merely ends early shows in the stream's HasOverrun.
#pragma once

#include <string>
#include <vector>

#include "battle/flow/LBattleSide.h"
#include "battle/flow/layout/LActionType.h"
#include "battle/flow/layout/LFightConditionType.h"
#include "math/XVector3.h"

namespace Zorlo {

class ByteArray;
class ByteArrayReadOnly;

/// A unit that the designer placed.
struct MapUnitData {
    static constexpr int32_t kPrepareStage = 1;
    static constexpr int32_t kControlStage = 2;

    int32_t m_unitId = 0;  ///< With the level, the key of an old-unit row.
    std::string m_name;    ///< Triggers and conditions find units by it.
    LBattleSide m_battleSide = LBattleSide::BSide;
    int32_t m_angle = 0;
    int32_t m_hpPercent = 100;
    int32_t m_attackAddPercent = 100;
    int32_t m_modelPercent = 100;
    bool m_bDefaultGuard = false;  ///< Keeps its own search range, in place of m_guardScope.
    int32_t m_guardScope = 1100;
    bool m_bFitLevel = false;  ///< Its level and star follow the player's level.
    int32_t m_level = 1;
    int32_t m_createStage = kPrepareStage;  ///< Which generated script creates it, if any.
    XVector3 m_initPos;
    int32_t m_cnt = 1;
    int32_t m_range = 0;  ///< The copies are scattered this far along x and z.
    bool m_bStartAI = true;
    bool m_bBindUI = false;
    int32_t m_unitType = 0;
    int32_t m_randomQuality = 0;
    int32_t m_mapUnitKey = 0;
    int32_t m_starLv = 0;  ///< From the level fitting; not stored.

    void Serialize(ByteArray& out) const;
    void Deserialize(ByteArrayReadOnly& in, float version);
};

/// A way to win or lose.
struct MapConditionData {
    LFightConditionType m_type{};
    int32_t m_value = 0;  ///< Seconds, for a time limit.
    int32_t m_index = 0;
    bool m_isAdd = false;
    LBattleSide m_battleSide = LBattleSide::None;  ///< None is any side.
    std::string m_unitName;

    void Serialize(ByteArray& out) const;
    void Deserialize(ByteArrayReadOnly& in, float version);
};

/// A rectangle on the ground.
struct MapScopeData {
    static constexpr int32_t TYPE_BIRTH = 1;
    static constexpr int32_t TYPE_TARGET = 2;
    static constexpr int32_t TYPE_TRIGGER = 5;
    static constexpr size_t kRectSize = 4;

    int32_t m_type = 0;
    LBattleSide m_battleSide = LBattleSide::None;
    int32_t m_index = 0;
    std::vector<int32_t> m_rect;  ///< Centre x, centre z, full width along x, full depth along z.
    int32_t m_angle = 0;          ///< The heading of the units born here.
    bool m_bInitCreate = true;    ///< Usable from the start.
    std::string m_name;
    int32_t m_group = 0;
    int32_t m_degree = 1;
    bool m_bOpen = false;  ///< A trigger has opened it; not stored.

    // These throw std::out_of_range for a short rectangle, which no file can bring.

    XVector3 Center() const { return {m_rect.at(0), 0, m_rect.at(1)}; }
    int32_t HalfWidth() const { return m_rect.at(2) / 2; }
    int32_t HalfDepth() const { return m_rect.at(3) / 2; }
    /// Edges included, at any height.
    bool Contains(const XVector3& position) const;

    void Serialize(ByteArray& out) const;
    void Deserialize(ByteArrayReadOnly& in, float version);
};

struct MapActionData {
    LActionType m_actType{};
    int32_t m_actVal = 0;
    std::string m_actName;

    void Serialize(ByteArray& out) const;
    void Deserialize(ByteArrayReadOnly& in, float version);
};

struct MapTriggerData {
    LFightConditionType m_type{};
    int32_t m_times = 1;  ///< With 1 it goes once it has taken effect; with anything else it stays for good.
    int32_t m_value = 0;  ///< Seconds, for a time trigger.
    int32_t m_index = 0;
    LBattleSide m_battleSide = LBattleSide::None;
    std::string m_unitName;  ///< The unit or scope that it watches.
    std::vector<MapActionData> m_lisAction;

    void Serialize(ByteArray& out) const;
    void Deserialize(ByteArrayReadOnly& in, float version);
};

}  // namespace Zorlo
