#include "battle/flow/LInterface.h"
#include "battle/units/objects/ILBaseObject.h"
#include "battle/view/field/BattleClientField.h"
#include "battle/view/field/UIHolder.h"
#include "battle/view/objects/UIFightObject.h"
#include "battle/view/objects/UIHeroObject.h"
#include "hotfix/bind/ClassBinder.h"
#include "hotfix/bindings/Bindings.h"

namespace Zorlo::Bindings {

namespace {

struct UIHolderFacade {};

/// Null in a program without views.
UIHolder* DefaultUIHolder() { return dynamic_cast<UIHolder*>(LInterface::DefaultUIHolder()); }

/// The views of the field's units, in the field's order, as a sequence from 1.
int FightObjects(lua_State* L) {
    return HotBind::Guard(L, [L] {
        const BattleClientField& field = HotBind::Get<const BattleClientField&>(L, 1);
        lua_createtable(L, static_cast<int>(field.FightObjects().Count()), 0);
        lua_Integer index = 0;
        for (const auto& [key, view] : field.FightObjects()) {
            HotBind::Push(L, view);
            lua_rawseti(L, -2, ++index);
        }
        return 1;
    });
}

}  // namespace

// What the battle window reads of the battle's views.
void BindBattleView(lua_State* L) {
    using HotBind::ClassBinder;
    ClassBinder<UIBaseObject>(L, "UIBaseObject")
        .Method<&UIBaseObject::GetObjectKey>("GetObjectKey")
        .Method<&UIBaseObject::GetShadowObject>("GetShadowObject");
    ClassBinder<UIFightObject>(L, "UIFightObject")
        .Base<UIBaseObject>()
        .Method<&UIFightObject::InitShadow>("InitShadow");
    // The chance, with its cool-down, that a hero plays its skill animation.
    ClassBinder<UIHeroObject>(L, "UIHeroObject")
        .Base<UIFightObject>()
        .Method<&UIHeroObject::CheckSkillAnimCondition>("CheckSkillAnimCondition")
        .Method<&UIHeroObject::BeginSkillAnimCD>("BeginSkillAnimCD");
    // After a change of the replay speed, and around the aiming of a skill.
    ClassBinder<BattleClientField>(L, "BattleClientField")
        .Raw("FightObjects", &FightObjects)
        .Method<&BattleClientField::UpdateSceneObjsAnimSpeed>("UpdateSceneObjsAnimSpeed")
        .Method<&BattleClientField::ResetCoverShine>("ResetCoverShine");
    ClassBinder<UIHolder>(L, "UIHolder")
        .Method<&UIHolder::ClientField>("ClientField")
        .Static<&DefaultUIHolder>("Default");
}

}  // namespace Zorlo::Bindings
