#include <google/protobuf/message.h>

#include "battle/flow/holders/LHolder.h"
#include "battle/flow/records/HeroInfo.h"
#include "battle/units/armies/ILArmyObject.h"
#include "battle/units/attributes/HeroAttr.h"
#include "battle/units/hurt/LCalcuFormulaUtils.h"
#include "battle/units/objects/ILChiefObject.h"
#include "battle/units/objects/ILEffectObject.h"
#include "battle/units/objects/ILHeroObject.h"
#include "battle/units/objects/ILMonsterObject.h"
#include "battle/units/objects/ILSpecSoldierObject.h"
#include "battle/units/objects/LBaseState.h"
#include "battle/units/objects/LChiefObject.h"
#include "battle/units/objects/LDeployType.h"
#include "battle/units/objects/LEffectObject.h"
#include "battle/units/objects/LHeroObject.h"
#include "battle/units/objects/LMonsterObject.h"
#include "battle/units/objects/LSpecSoldierObject.h"
#include "battle/units/skills/ILBulletObject.h"
#include "battle/units/skills/LBulletObject.h"
#include "battle/units/skills/LSkillIndex.h"
#include "config/proto/Effects.pb.h"
#include "config/proto/Units.pb.h"
#include "framework/core/events/IXEventDispatcher.h"
#include "hotfix/bind/Box.h"
#include "hotfix/bind/ClassBinder.h"
#include "hotfix/bindings/Bindings.h"
#include "script/LScriptObject.h"

namespace Zorlo::Bindings {

namespace {

// Positions are read by their centimetre components.
int32_t XOf(const XVector3& position) { return position.x; }
int32_t YOf(const XVector3& position) { return position.y; }
int32_t ZOf(const XVector3& position) { return position.z; }
void SetXOf(XVector3& position, int32_t x) { position.x = x; }
void SetYOf(XVector3& position, int32_t y) { position.y = y; }
void SetZOf(XVector3& position, int32_t z) { position.z = z; }
XVector3 NewXVector3(int32_t x, int32_t y, int32_t z) { return {x, y, z}; }
/// Only another XVector3 with the same components is equal; any other value, nil among them, is not.
int EqualsXVector3(lua_State* L) {
    const auto self = HotBind::Get<XVector3>(L, 1);
    const HotBind::Box* box = HotBind::BoxAt(L, 2);
    void* object = box ? box->Resolve() : nullptr;
    const bool isVector = object && box->cls->CastTo(object, HotBind::ClassInfo::Of<XVector3>());
    lua_pushboolean(L, isVector && self.Equals(HotBind::Get<XVector3>(L, 2)));
    return 1;
}

// The view events of an object, by their number.
bool RegisterViewEvent(IXEventDispatcher& hub, int32_t eventId, EventListener listener) {
    return hub.RegisterEvent(static_cast<ColdEventId>(eventId), std::move(listener));
}
void UnregisterViewEvent(IXEventDispatcher& hub, int32_t eventId, const EventListener& listener) {
    hub.UnregisterEvent(static_cast<ColdEventId>(eventId), listener);
}

// Headings in degrees, as the scene shows them.
float AngleOf(const ILBaseObject& object) { return object.GetAngle().ToEngineDegree(); }
int32_t UnitTypeOf(const ILBaseObject& object) { return static_cast<int32_t>(object.GetUnitType()); }

// Attributes are fixed-point amounts, which the layer only shows.
double CurrAttrOf(const ILFightObject& object, int32_t index) { return object.GetCurrAttr(index).ToDouble(); }
XVector3 AttachDiffPosOf(const ILFightObject& object, int32_t attachId) {
    return object.GetAttachDiffPos(static_cast<Config::ECAttachId>(attachId));
}

// Rows go over as the layer's other rows do; nil when there is none.
std::shared_ptr<const google::protobuf::Message> CfgUnitOf(const ILFightObject& object) {
    return object.GetCfgUnit();
}
std::shared_ptr<const google::protobuf::Message> CfgEffectOf(const ILEffectObject& effect) {
    return effect.GetCfgEffect();
}
std::shared_ptr<const google::protobuf::Message> CfgBulletOf(const ILBulletObject& bullet) {
    return bullet.GetCfgBullet();
}
std::shared_ptr<ILArmyObject> ArmyOf(const ILFightObject& object) { return object.GetArmyObject(); }
std::shared_ptr<ILArmyObject> SoldierArmy(const ILSpecSoldierObject& soldier) {
    return soldier.GetArmyObject();
}
std::shared_ptr<ILFightObject> BulletOwner(const ILBulletObject& bullet) { return bullet.GetOwner(); }

/// `AddChiefCommSkillList(list)`: the list is a sequence of skill ids.
int AddChiefCommSkillList(lua_State* L) {
    return HotBind::Guard(L, [L] {
        ILChiefObject& chief = HotBind::Get<ILChiefObject&>(L, 1);
        luaL_checktype(L, 2, LUA_TTABLE);
        std::vector<int32_t> skills;
        // The ids the table holds: its metamethods are not run, so a proxy cannot make the list endless.
        const lua_Integer count = HotBind::SequenceLength(L, 2);
        for (lua_Integer i = 1; i <= count; ++i) {
            lua_rawgeti(L, 2, i);
            if (!lua_isinteger(L, -1))
                luaL_argerror(L, 2, "a sequence of skill ids expected");
            skills.push_back(static_cast<int32_t>(lua_tointeger(L, -1)));
            lua_pop(L, 1);
        }
        chief.AddChiefCommSkillList(skills);
        return 0;
    });
}

// Anger is a fixed-point amount, which the layer only shows.
double HeroCurAnger(const ILHeroObject& hero) { return hero.GetHeroCurAnger().ToDouble(); }

// An army shows its hero by the hero's read-only face, and its rows as rows.
std::shared_ptr<ILHeroObject> ArmyHero(const ILArmyObject& army) { return army.GetHeroObj(); }
std::shared_ptr<const google::protobuf::Message> ArmyHeroRow(const ILArmyObject& army) {
    return army.GetHeroCfgUnit();
}
int32_t ArmyTypeOf(const ILArmyObject& army) { return static_cast<int32_t>(army.armyType()); }

/// The army's soldier models by their read-only face, in the order of their index, as a sequence from 1.
int SpecSoldierList(lua_State* L) {
    return HotBind::Guard(L, [L] {
        const ILArmyObject& army = HotBind::Get<const ILArmyObject&>(L, 1);
        const std::vector<std::shared_ptr<ILSpecSoldierObject>> soldiers = army.GetSpecSoldierList();
        lua_createtable(L, static_cast<int>(soldiers.size()), 0);
        lua_Integer index = 0;
        for (const std::shared_ptr<ILSpecSoldierObject>& soldier : soldiers) {
            HotBind::Push(L, soldier);
            lua_rawseti(L, -2, ++index);
        }
        return 1;
    });
}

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

// What the views and the layer may read of the battle's objects, and the events they may follow.
void BindBattleUnits(lua_State* L) {
    using HotBind::ClassBinder;
    HotBind::BindEnum<LObjectType>(L, "LObjectType");
    HotBind::BindEnum<LSkillIndex>(L, "LSkillIndex");
    ClassBinder<XVector3>(L, "XVector3")
        .ByCopy()
        .Static<&NewXVector3>("New")
        .Property<&XOf, &SetXOf>("x")
        .Property<&YOf, &SetYOf>("y")
        .Property<&ZOf, &SetZOf>("z")
        .Raw("Equals", &EqualsXVector3)
        .Static<&XVector3::Distance>("Distance")
        .Method<&XVector3::ToString>("ToString");
    // A view may follow what an object shows through the object's own events.
    ClassBinder<IXEventDispatcher>(L, "IXEventDispatcher")
        .Static<&RegisterViewEvent>("RegisterEvent")
        .Static<&UnregisterViewEvent>("UnregisterEvent");
    ClassBinder<ILBaseObject>(L, "ILBaseObject")
        .Base<IXEventDispatcher>()
        .Method<&ILBaseObject::GetObjectKey>("GetObjectKey")
        .Method<&ILBaseObject::GetObjectType>("GetObjectType")
        .Static<&AngleOf>("GetAngle")
        .Method<&ILBaseObject::GetBaseState>("GetBaseState")
        .Method<&ILBaseObject::GetBattleSide>("GetBattleSide")
        .Method<&ILBaseObject::GetBirthPosition>("GetBirthPosition")
        .Method<&ILBaseObject::GetPosition>("GetPosition")
        .Method<&ILBaseObject::GetTemplateName>("GetTemplateName")
        .Static<&UnitTypeOf>("GetUnitType")
        .Method<&ILBaseObject::GetUnitId>("GetUnitId")
        .Method<&ILBaseObject::IsDeath>("IsDeath")
        .Method<&ILBaseObject::IsFightObject>("IsFightObject")
        .Method<&ILBaseObject::IsHero>("IsHero")
        .Method<&ILBaseObject::IsVisible>("IsVisible")
        .Method<&ILBaseObject::CheckSelfIsCanVisible>("CheckSelfIsCanVisible")
        .Method<&ILBaseObject::IsSoloObj>("IsSoloObj");
    ClassBinder<ILFightObject>(L, "ILFightObject")
        .Base<ILBaseObject>()
        .Method<&ILFightObject::InitAttackPoints>("InitAttackPoints")
        .Static<&AttachDiffPosOf>("GetAttachDiffPos")
        .Static<&CurrAttrOf>("GetCurrAttr")
        .Static<&CfgUnitOf>("GetCfgUnit")
        .Method<&ILFightObject::IsSkillAvail>("IsSkillAvail")
        .Method<&ILFightObject::CheckEnemyInSkillRange>("CheckEnemyInSkillRange")
        .Method<&ILFightObject::GetDeployType>("GetDeployType")
        .Method<&ILFightObject::GetSubStateAnimation>("GetSubStateAnimation")
        .Method<&ILFightObject::HasSubState>("HasSubState")
        .Static<&ArmyOf>("GetArmyObject")
        .Method<&ILFightObject::CheckSkillIsLockByIndex>("CheckSkillIsLockByIndex")
        .Method<&ILFightObject::CheckCanUseBigSkill>("CheckCanUseBigSkill");
    ClassBinder<ILHeroObject>(L, "ILHeroObject")
        .Base<ILFightObject>()
        .Method<&ILHeroObject::GetHeroId>("GetHeroId")
        .Method<&ILHeroObject::GetSkillIdByIndex>("GetSkillIdByIndex")
        .Static<&HeroCurAnger>("GetHeroCurAnger");
    ClassBinder<ILChiefObject>(L, "ILChiefObject")
        .Base<ILHeroObject>()
        .Raw("AddChiefCommSkillList", &AddChiefCommSkillList);
    ClassBinder<ILMonsterObject>(L, "ILMonsterObject").Base<ILFightObject>();
    ClassBinder<ILEffectObject>(L, "ILEffectObject")
        .Base<ILBaseObject>()
        .Method<&ILEffectObject::GetOwner>("GetOwner")
        .Static<&CfgEffectOf>("GetCfgEffect")
        .Method<&ILEffectObject::GetAnimSpeed>("GetAnimSpeed");
    ClassBinder<ILBulletObject>(L, "ILBulletObject")
        .Base<ILFightObject>()
        .Static<&BulletOwner>("GetOwner")
        .Static<&CfgBulletOf>("GetCfgBullet")
        .Method<&ILBulletObject::GetDirectionType>("GetDirectionType");
    // A soldier model shows its place in the formation; it answers none of a unit's skill or attribute
    // queries.
    ClassBinder<ILSpecSoldierObject>(L, "ILSpecSoldierObject")
        .Base<ILFightObject>()
        .Static<&SoldierArmy>("GetArmyObject")
        .Method<&ILSpecSoldierObject::GetPosRow>("GetPosRow")
        .Method<&ILSpecSoldierObject::GetPosCol>("GetPosCol")
        .Method<&ILSpecSoldierObject::GetSoldierIndex>("GetSoldierIndex")
        .Method<&ILSpecSoldierObject::GetCurTargetPos>("GetCurTargetPos");
    // The objects themselves, each with both of its faces: a script's owner and a unit. So a unit that a
    // script hands over shows its members, and one that the layer reads elsewhere can go back as a value.
    ClassBinder<LBaseObject>(L, "LBaseObject").Base<LScriptObject>().Base<ILBaseObject>();
    ClassBinder<LFightObject>(L, "LFightObject").Base<LBaseObject>().Base<ILFightObject>();
    ClassBinder<LHeroObject>(L, "LHeroObject").Base<LFightObject>().Base<ILHeroObject>();
    ClassBinder<LChiefObject>(L, "LChiefObject").Base<LHeroObject>().Base<ILChiefObject>();
    ClassBinder<LMonsterObject>(L, "LMonsterObject").Base<LFightObject>().Base<ILMonsterObject>();
    ClassBinder<LBulletObject>(L, "LBulletObject").Base<LFightObject>().Base<ILBulletObject>();
    ClassBinder<LEffectObject>(L, "LEffectObject").Base<LBaseObject>().Base<ILEffectObject>();
    ClassBinder<LSpecSoldierObject>(L, "LSpecSoldierObject").Base<LBaseObject>().Base<ILSpecSoldierObject>();
    ClassBinder<HeroInfo>(L, "HeroInfo");
    ClassBinder<ILArmyObject>(L, "ILArmyObject")
        .Base<IXEventDispatcher>()
        .Static<&ArmyHero>("GetHeroObj")
        .Method<&ILArmyObject::GetHeroInfo>("GetHeroInfo")
        .Static<&ArmyHeroRow>("GetHeroCfgUnit")
        .Method<&ILArmyObject::GetHeroAngerRate>("GetHeroAngerRate")
        .Method<&ILArmyObject::GetSoldierNum>("GetSoldierNum")
        .Static<&ArmyTypeOf>("armyType")
        .Method<&ILArmyObject::GetBattleSide>("GetBattleSide")
        .Method<&ILArmyObject::GetInitSoldierNum>("GetInitSoldierNum")
        .Raw("GetSpecSoldierList", &SpecSoldierList);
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
