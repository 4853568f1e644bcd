// The battle utilities that deal with units and their records.
#include <fmt/core.h>

#include "battle/flow/LBattleUtils.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/records/HeroInfo.h"
#include "battle/units/attributes/LObjectAttr.h"
#include "battle/units/objects/LFightObject.h"
#include "battle/units/objects/LStateCan.h"
#include "battle/units/targets/LFightScope.h"
#include "config/PBData.h"
#include "config/proto/Stages.pb.h"
#include "framework/core/log/XLog.h"
#include "framework/core/log/XLogInAbstract.h"
#include "script/values/IXData.h"

namespace Zorlo::LBattleUtils {

namespace {

// Types that differ by a multiple of 32 share a bit: 1 and 33 both give 2. Type 31 sets the sign
// bit, so a mask can be negative and has to be tested against 0 for inequality, not for being
// greater.
constexpr int32_t BitOf(int32_t type) { return 1 << (type & 31); }

// Empty means that no column belongs to `stateCan`, which differs from a column that holds 0:
// StateCanCheck logs the first and takes the second as a plain no. A new LStateCan value needs a
// case here, or it is forbidden in every state.
std::optional<int32_t> ColumnOf(const Config::CfgBattleState& state, LStateCan stateCan) {
    using enum LStateCan;
    switch (stateCan) {
        case STATECAN_IDLE: return state.canidle();
        case STATECAN_MOVE: return state.canmove();
        case STATECAN_BEMOVE: return state.canbemove();
        case STATECAN_DEATH: return state.candeath();
        case STATECAN_REBIRTH: return state.canrebirth();
        case STATECAN_NORMAL_ATTACK: return state.cannormalattack();
        case STATECAN_BENORMAL_ATTACKED: return state.canbenormalattacked();
        case STATECAN_SKILL_ATTACK: return state.canskillattack();
        case STATECAN_BESKILL_ATTACKED: return state.canbeskillattacked();
        case STATECAN_BESEEN: return state.canbeseen();
        case STATECAN_FLY: return state.canfly();
        case STATECAN_FLYTWO: return state.canflytwo();
        case STATECAN_FLYTHREE: return state.canflythree();
        case STATECAN_BEFLY: return state.canbefly();
        case STATECAN_HIT_TARGET: return state.canhittarget();
        case STATECAN_BEPHYISCS_HURT: return state.canbephysicshurt();
        case STATECAN_BEMAGIC_HURT: return state.canbemagichurt();
        case STATECAN_BEBREAK_MAG_SKILL: return state.canbebreakskill();
        case STATECAN_ADD_DEBUFF: return state.canbeadddebuff();
        case STATECAN_CURE: return state.canbecure();
        case STATECAN_DODGE: return state.candodge();
        default: return std::nullopt;
    }
}

}  // namespace

// Types 1 and 3 give 2 | 8 = 10. A repeated type changes nothing, and an empty list gives 0.
int32_t GenUnitMask(std::span<const int32_t> unitTypes) {
    int32_t mask = 0;
    for (const int32_t type : unitTypes)
        mask |= BitOf(type);
    return mask;
}

int32_t GenUnitMask(std::span<const std::shared_ptr<IXData>> unitTypes) {
    int32_t mask = 0;
    for (const std::shared_ptr<IXData>& type : unitTypes) {
        // One null entry gives up the whole mask, so a caller never gets one that silently lacks a
        // type.
        if (!type)
            throw NullError("A unit type is missing from the list.");
        mask |= BitOf(type->GetInt());
    }
    return mask;
}

// Any type that isn't listed counts as fixed in place, so a new kind of unit that moves has to be
// added here.
bool IsMoveableFightObject(LObjectType objType) {
    using enum LObjectType;
    return objType == TYPE_MONSTER || objType == TYPE_HERO || objType == TYPE_BULLET ||
           objType == TYPE_EFFECT || objType == TYPE_CHIEF || objType == TYPE_SPEC_SOLDIER;
}

bool StateCanCheck(const LHolder& holder, LStateCan stateCan, int32_t stateId) {
    const auto& state = Config::PBData::BattleStateDic().TryGetValue(stateId);
    if (!state) [[unlikely]] {
        holder.Logger().LogError(
            fmt::format("StateCanCheck failed, invlaid state:{},statecan:{}", stateId, EnumName(stateCan)));
        return false;
    }
    const std::optional<int32_t> column = ColumnOf(*state, stateCan);
    if (!column) [[unlikely]]
        XLog::LogError(
            fmt::format("StateCanCheck failed, state:{},invlaid statecan:{}", stateId, EnumName(stateCan)));
    // An empty optional is unequal to 1, so an unknown column forbids without a return of its own.
    // A column allows only with exactly 1; a 2 forbids just as 0 does.
    return column == 1;
}

std::vector<std::shared_ptr<LFightObject>> GetFightObjsByScope(
    const LFightScope& scope, std::span<const std::shared_ptr<LFightObject>> fightObjs) {
    std::vector<std::shared_ptr<LFightObject>> found;
    for (const std::shared_ptr<LFightObject>& unit : fightObjs) {
        // The null test has to come first, since IsDeath is called through the pointer. Empty
        // slots in the list are therefore allowed and simply passed over.
        if (!unit || unit->IsDeath())
            continue;
        // The radius is the unit's current attribute, so a change to it during the battle changes
        // who is found. The result shares ownership, which keeps the units alive for as long as
        // the caller holds the list.
        if (scope.CrossPosRadius(unit->GetPosition(), unit->GetCurrAttr(LObjectAttr::ATTR_RADIUS).ToInt()))
            found.push_back(unit);
    }
    return found;
}

// Only the hero's own figures are set. Soldiers, skills and equipment stay as a new record has
// them until the three setters below fill them in.
std::shared_ptr<HeroInfo> CreateHeroInfo(int32_t heroId, int32_t heroLv, int32_t star, int32_t grade,
                                         int32_t dmgReduce) {
    auto heroInfo = std::make_shared<HeroInfo>();
    heroInfo->Id = heroId;
    heroInfo->Level = heroLv;
    heroInfo->Star = star;
    heroInfo->Grade = grade;
    heroInfo->DmgReduce = dmgReduce;
    return heroInfo;
}

// A second call replaces the soldiers, unlike the skill and equipment setters, which append.
void SetSoldierInfo(HeroInfo& heroInfo, int32_t soldierId, int32_t soldierNum) {
    heroInfo.Soldier.Id = soldierId;
    heroInfo.Soldier.SoldierNum = soldierNum;
}

// Nothing looks for the same skillId, so calling this twice for one skill leaves two entries, in
// the order of the calls.
void SetHeroSkill(HeroInfo& heroInfo, int32_t skillId, int32_t skillLevel, int32_t isLock) {
    heroInfo.SkillInfos.push_back({.Id = skillId, .Level = skillLevel, .Lock = isLock});
}

// `pos` is stored as given; an earlier item with the same position stays in the list beside the
// new one.
void SetHeroEquip(HeroInfo& heroInfo, int32_t equipId, int32_t pos) {
    heroInfo.EquipInfos.push_back({.Id = equipId, .Pos = pos});
}

}  // namespace Zorlo::LBattleUtils
