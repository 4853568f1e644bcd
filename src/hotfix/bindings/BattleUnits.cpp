#include "battle/units/objects/ILHeroObject.h"
#include "battle/units/objects/LFightObject.h"
#include "battle/units/skills/LSkillIndex.h"
#include "hotfix/bind/ClassBinder.h"
#include "hotfix/bindings/Bindings.h"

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
        .Method<&ILFightObject::IsSkillAvail>("IsSkillAvail");
    ClassBinder<ILHeroObject>(L, "ILHeroObject")
        .Base<ILFightObject>()
        .Method<&ILHeroObject::GetHeroId>("GetHeroId")
        .Method<&ILHeroObject::GetSkillIdByIndex>("GetSkillIdByIndex")
        .Static<&HeroCurAnger>("GetHeroCurAnger")
        .Static<&MaxAnger>("MaxAnger");
}

}  // namespace Zorlo::Bindings
