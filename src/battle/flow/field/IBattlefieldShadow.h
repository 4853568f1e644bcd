/// What the presentation and the card-playing robot may ask of the battlefield.
#pragma once

#include <memory>
#include <vector>

#include "battle/flow/LBattleSide.h"
#include "math/XVector3.h"

namespace Zorlo {

class LChiefObject;
class LFightObject;

class IBattlefieldShadow {
public:
    using UnitList = std::vector<std::shared_ptr<LFightObject>>;

    virtual ~IBattlefieldShadow() = default;

    /// Whether the side may place a unit there.
    virtual bool InBirthScope(LBattleSide battleSide, XVector3 pos) const = 0;
    /// Whether it may aim a skill there that reaches `skillDist` beyond its zone.
    virtual bool InSkillScope(LBattleSide battleSide, XVector3 pos, int32_t skillDist) const = 0;
    /// From the back of the side's zone to the far edge of the enemy's.
    virtual int32_t GetSkillFarthestZSize(LBattleSide battleSide) const = 0;
    /// Always null, and always the origin, at which units that aim for a chief therefore aim. The real chief
    /// is in the side's LSideInfo.
    virtual std::shared_ptr<LChiefObject> GetChiefObj(LBattleSide battleSide) const = 0;
    virtual XVector3 GetChiefPos(LBattleSide battleSide) const = 0;
    virtual std::shared_ptr<LFightObject> GetForeFrontObject(LBattleSide battleSide) const = 0;

    /// The middle of the side's first group of armies. Throws if it has none.
    virtual XVector3 GetFrontCenter(LBattleSide battleSide) const = 0;
    virtual int32_t GetGroupsCount(LBattleSide battleSide) const = 0;

    /// The battlefield's own list, which changes when a unit comes or goes: copy it before a walk that can
    /// kill or create. A unit made in this frame is at its end, unless `forceLatest` has it sorted in.
    virtual const UnitList& GetAllSceneUnits(bool forceLatest) = 0;
};

}  // namespace Zorlo
