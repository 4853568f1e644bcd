/// Whether a unit, as it is drawn, lies in the range of a skill that the player is about to place. It reads
/// the position of the unit's scene object, never the logic state, and changes nothing.
///
/// The three position tests work in scene coordinates (metres) and take their sizes in centimetres.
#pragma once

#include <cstdint>

#include "battle/flow/LBattleSide.h"
#include "engine/scene/Transform.h"
#include "math/XVector3.h"

namespace Zorlo {

namespace Config {
class CfgBattleSkill;
}

class UIFightObject;

/// The shape of a skill's range, as a skill row's `IncidenceType` names it.
enum class LSkillIncidence : int32_t { Undefined = 0, Rectangle = 1, Sector = 2, Circle = 3, FullScreen = 4 };

class SkillRangeJudgeMgr final {
public:
    /// Made at first use; it has no state of its own.
    static SkillRangeJudgeMgr& Instance();

    /// True when the circle of the unit (its row's `Radius`, at its scene object's position) meets the
    /// skill's rectangle (`IncidenceType` 1: `Wide` across and `Length` ahead of the sign position, ahead
    /// being +z for side A and -z for any other side) or circle (`IncidenceType` 3: `Radius` around it).
    /// Every other shape, a missing view and a view without a unit row give false.
    bool InSkillEffectiveScope(const XVector3& signPos, const Config::CfgBattleSkill& skill, LBattleSide side,
                               const UIFightObject* fightObj) const;

    /// Whether the unit is within `radius` centimetres of the range position on the ground. The distance
    /// is floored to whole centimetres first, so 300.9 counts as 300. `gridRadius` is not used.
    bool IsInCircle(Engine::Vector3 rangePos, int32_t radius, Engine::Vector3 unitPos,
                    int32_t gridRadius) const;
    /// Whether the unit lies in the axis-aligned rectangle of `width` along x and `length` along z
    /// centred on the range position, its borders included. The half sizes are whole centimetres, rounded
    /// toward zero. `gridRadius` is not used.
    bool IsInRectangle(Engine::Vector3 rangePos, int32_t width, int32_t length, Engine::Vector3 unitPos,
                       int32_t gridRadius) const;
    /// Whether the unit lies in the sector of `radius` centimetres around the range position that opens
    /// `point` degrees to either side of `direction`, both measured on the ground. A unit on the range
    /// position is inside; a direction without length opens toward nothing. `gridRadius` is not used.
    bool IsInSector(Engine::Vector3 rangePos, int32_t radius, int32_t point, Engine::Vector3 unitPos,
                    Engine::Vector3 direction, int32_t gridRadius) const;

private:
    SkillRangeJudgeMgr() = default;
};

}  // namespace Zorlo
