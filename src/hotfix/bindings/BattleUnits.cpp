#include <google/protobuf/message.h>

#include "battle/flow/holders/LHolder.h"
#include "battle/flow/records/HeroInfo.h"
#include "battle/units/armies/ILArmyObject.h"
#include "battle/units/attributes/HeroAttr.h"
#include "battle/units/hurt/LCalcuFormulaUtils.h"
#include "battle/units/objects/ILHeroObject.h"
#include "battle/units/objects/LChiefObject.h"
#include "battle/units/objects/LEffectObject.h"
#include "battle/units/objects/LHeroObject.h"
#include "battle/units/objects/LMonsterObject.h"
#include "battle/units/objects/LSpecSoldierObject.h"
#include "battle/units/skills/LBulletObject.h"
#include "battle/units/skills/LSkillIndex.h"
#include "config/proto/Units.pb.h"
#include "hotfix/bind/ClassBinder.h"
#include "hotfix/bindings/Bindings.h"
#include "script/LScriptObject.h"

namespace Zorlo::Bindings {

namespace {

/// Null for any object that is not a hero.
std::shared_ptr<ILHeroObject> AsHero(const std::shared_ptr<ILBaseObject>& object) {
    return std::dynamic_pointer_cast<ILHeroObject>(object);
}

// Positions are read by their centimetre components.
int32_t XOf(const XVector3& position) { return position.x; }
int32_t YOf(const XVector3& position) { return position.y; }
int32_t ZOf(const XVector3& position) { return position.z; }

// Anger is a fixed-point amount, which the layer only shows.
double HeroCurAnger(const ILHeroObject& hero) { return hero.GetHeroCurAnger().ToDouble(); }
double MaxAnger() { return LFightObject::MaxAnger().ToDouble(); }

// An army shows its hero by the hero's read-only face, and its rows as rows.
std::shared_ptr<ILHeroObject> ArmyHero(const ILArmyObject& army) { return army.GetHeroObj(); }
std::shared_ptr<const google::protobuf::Message> ArmyHeroRow(const ILArmyObject& army) {
    return army.GetHeroCfgUnit();
}
int32_t ArmyTypeOf(const ILArmyObject& army) { return static_cast<int32_t>(army.armyType()); }

struct LCalcuFormulaUtilsFacade {};

/// Nil, and logged, when the hero or its soldiers have no row.
std::shared_ptr<HeroAttr> CalcuHeroAttr(LHolder& holder, const HeroInfo& heroInfo, bool bBattle) {
    std::optional<HeroAttr> attr = LCalcuFormulaUtils::CalcuHeroAttr(holder, heroInfo, bBattle);
    return attr ? std::make_shared<HeroAttr>(*attr) : nullptr;
}

/// A statistic of the hero, which the layer reads and may change, as a number.
template <Fix64 HeroAttr::*Field>
double AttrOf(const HeroAttr& attr) {
    return (attr.*Field).ToDouble();
}
template <Fix64 HeroAttr::*Field>
void SetAttr(HeroAttr& attr, double value) {
    attr.*Field = Fix64::FromDouble(value);
}

}  // namespace

// What the views may read of the battle's objects, for the battle window.
void BindBattleUnits(lua_State* L) {
    using HotBind::ClassBinder;
    HotBind::EnumBinder::Of<LObjectType>(L, "LObjectType").Value("TYPE_HERO", LObjectType::TYPE_HERO);
    HotBind::EnumBinder::Of<LSkillIndex>(L, "LSkillIndex")
        .Value("INDEX_TYPE_BIG", LSkillIndex::INDEX_TYPE_BIG);
    ClassBinder<XVector3>(L, "XVector3").Property<&XOf>("x").Property<&YOf>("y").Property<&ZOf>("z");
    ClassBinder<ILBaseObject>(L, "ILBaseObject")
        .Method<&ILBaseObject::GetPosition>("GetPosition")
        .Method<&ILBaseObject::GetObjectKey>("GetObjectKey")
        .Method<&ILBaseObject::GetObjectType>("GetObjectType")
        .Method<&ILBaseObject::GetBattleSide>("GetBattleSide")
        .Method<&ILBaseObject::GetUnitId>("GetUnitId")
        .Method<&ILBaseObject::IsDeath>("IsDeath")
        .Method<&ILBaseObject::IsHero>("IsHero")
        .Static<&AsHero>("AsHero");
    ClassBinder<ILFightObject>(L, "ILFightObject")
        .Base<ILBaseObject>()
        .Method<&ILFightObject::CheckCanUseBigSkill>("CheckCanUseBigSkill")
        .Method<&ILFightObject::IsSkillAvail>("IsSkillAvail")
        .Method<&ILFightObject::CheckSkillIsLockByIndex>("CheckSkillIsLockByIndex")
        .Method<&ILFightObject::GetArmyObject>("GetArmyObject");
    ClassBinder<ILHeroObject>(L, "ILHeroObject")
        .Base<ILFightObject>()
        .Method<&ILHeroObject::GetHeroId>("GetHeroId")
        .Method<&ILHeroObject::GetSkillIdByIndex>("GetSkillIdByIndex")
        .Static<&HeroCurAnger>("GetHeroCurAnger")
        .Static<&MaxAnger>("MaxAnger");
    // The objects themselves, each with both of its faces: a script's owner and a unit. So a unit that a
    // script hands over shows its members, and one that the layer reads elsewhere can go back as a value.
    ClassBinder<LBaseObject>(L, "LBaseObject").Base<LScriptObject>().Base<ILBaseObject>();
    ClassBinder<LFightObject>(L, "LFightObject").Base<LBaseObject>().Base<ILFightObject>();
    ClassBinder<LHeroObject>(L, "LHeroObject").Base<LFightObject>().Base<ILHeroObject>();
    ClassBinder<LChiefObject>(L, "LChiefObject").Base<LHeroObject>();
    ClassBinder<LMonsterObject>(L, "LMonsterObject").Base<LFightObject>();
    ClassBinder<LBulletObject>(L, "LBulletObject").Base<LFightObject>();
    ClassBinder<LEffectObject>(L, "LEffectObject").Base<LBaseObject>();
    ClassBinder<LSpecSoldierObject>(L, "LSpecSoldierObject").Base<LBaseObject>();
    ClassBinder<HeroInfo>(L, "HeroInfo");
    ClassBinder<ILArmyObject>(L, "ILArmyObject")
        .Static<&ArmyHero>("GetHeroObj")
        .Method<&ILArmyObject::GetHeroInfo>("GetHeroInfo")
        .Static<&ArmyHeroRow>("GetHeroCfgUnit")
        .Method<&ILArmyObject::GetHeroAngerRate>("GetHeroAngerRate")
        .Method<&ILArmyObject::GetSoldierNum>("GetSoldierNum")
        .Static<&ArmyTypeOf>("armyType")
        .Method<&ILArmyObject::GetBattleSide>("GetBattleSide")
        .Method<&ILArmyObject::GetInitSoldierNum>("GetInitSoldierNum");
    ClassBinder<HeroAttr>(L, "HeroAttr")
        .Property<&AttrOf<&HeroAttr::LeaderShip>, &SetAttr<&HeroAttr::LeaderShip>>("LeaderShip")
        .Property<&AttrOf<&HeroAttr::Strength>, &SetAttr<&HeroAttr::Strength>>("Strength")
        .Property<&AttrOf<&HeroAttr::Stamina>, &SetAttr<&HeroAttr::Stamina>>("Stamina")
        .Property<&AttrOf<&HeroAttr::Magic>, &SetAttr<&HeroAttr::Magic>>("Magic")
        .Property<&AttrOf<&HeroAttr::Agile>, &SetAttr<&HeroAttr::Agile>>("Agile")
        .Property<&AttrOf<&HeroAttr::Siege>, &SetAttr<&HeroAttr::Siege>>("Siege");
    ClassBinder<LCalcuFormulaUtilsFacade>(L, "LCalcuFormulaUtils").Static<&CalcuHeroAttr>("CalcuHeroAttr");
}

}  // namespace Zorlo::Bindings
