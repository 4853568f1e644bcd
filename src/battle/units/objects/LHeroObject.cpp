/*
 * Builds a hero unit from its record and its config row, and handles its removal at death and its
 * rebirth. Init has to come first, since it creates the attributes, queues and skills.
 * SetArmyObject then links the army and passes its record to the skills, which can change only
 * those that exist. DoRebirth restarts the AI before it tells the scripts and the view.
 */
#include "battle/units/objects/LHeroObject.h"

#include "battle/flow/field/LBattleServerMgr.h"
#include "battle/flow/records/HeroInfo.h"
#include "battle/units/armies/LArmyObject.h"
#include "battle/units/attributes/LObjectAttr.h"
#include "battle/units/movement/LTotalMoveCtrl.h"
#include "battle/units/objects/SendViewEvent.h"
#include "config/PBData.h"
#include "config/proto/Units.pb.h"
#include "framework/core/log/XLogInAbstract.h"
#include "script/events/LEventMgr.h"

namespace Zorlo {

LHeroObject::LHeroObject(LHolder& holder) : LFightObject(holder) {
    InitType(LObjectType::TYPE_HERO, Config::UtHero);
}

void LHeroObject::InitType(LObjectType objectType, Config::ECUnitType unitType) {
    m_objectType = objectType;
    m_unitType = unitType;
}

// Gives up at the first failure, with the name, level and hero id already set. Later steps rely on
// the row and the attributes being there.
bool LHeroObject::Init(int32_t userId, std::string heroName, XVector3 position, LBattleSide battleSide,
                       const HeroInfo& heroInfo) {
    m_heroName = std::move(heroName);
    m_level = heroInfo.Level;
    m_heroId = heroInfo.Id;
    const Config::RowPtr<Config::CfgUnit> row = Config::PBData::UnitDic().TryGetValue(m_heroId);
    if (!row) {
        m_holder.Logger().LogError(
            fmt::format("failed to find hero, init player failed!heroId:{}", m_heroId));
        return false;
    }
    SetCfgUnit(row);
    if (!InitAttrs(*row, &heroInfo)) {
        m_holder.Logger().LogError(
            fmt::format("Failed to InitAttrs,heroId:{},unitId:{}", m_heroId, row->id()));
        return false;
    }

    InitSkillQueues(*row);
    // This overload creates the skills from the row. The one that takes a record merely updates
    // them.
    InitSkill(*row);
    InitAttackPoints();
    LBaseObject::Init(userId, battleSide, 0);
    InitSceneObject(row->modelname(), position);
    InitAiPursue();
    return true;
}

bool LHeroObject::InitAttrs(const Config::CfgUnit& cfgUnit, const HeroInfo* heroInfo) {
    if (!heroInfo)
        return false;
    LObjectAttr::InitByCfg(m_holder, cfgUnit, m_level, m_attrList, heroInfo);
    LObjectAttr::InitDefaultReculateEx(m_attrList);
    return true;
}

bool LHeroObject::InitSkill(const HeroInfo& heroInfo) {
    // In the record a Lock of 0 means locked, hence the comparison. Ids that the unit lacks are
    // passed over.
    for (const SkillInfo& skill : heroInfo.SkillInfos)
        UpdateSkill(skill.Id, skill.Level, skill.Lock == 0);
    return true;
}

void LHeroObject::SetArmyObject(LArmyObject& obj) {
    m_armyObject = Shared(obj);
    // The army must already have its hero record, which is dereferenced here without a check.
    InitSkill(*obj.GetHeroInfo());
}

void LHeroObject::AfterDeath() { m_holder.BattleServerMgr().RemoveObject(m_unitType, m_objectKey); }

void LHeroObject::DoRebirth(XVector3 birthPos) {
    if (m_unitType == Config::UtHeroMirror)
        return;
    // Keeps the hero alive while the AI and the event handlers run below.
    const std::shared_ptr<LHeroObject> self = Shared(*this);
    m_birthPosition = birthPos;
    // A hero deployed on the ground starts again with straight path finding, whatever it used
    // before it died.
    if (GetDeployType() == LDeployType::GROUND)
        totalMoveCtrl().ResetPathFindType(LPathFindType::STRAIGHT, nullptr, 0);
    DoRebirth();

    StartAI();
    m_holder.EventMgr().OnEvent(LEventIdEnum::EVENT_UNIT_REBIRTH, this);
    SendViewEvent<BattleEventArgs_OnHeroReBirth>(*this, ColdEventId::HeroObj_OnHeroRebirth,
                                                 [&](auto& args) { args.m_heroSide = m_battleSide; });
}

}  // namespace Zorlo
