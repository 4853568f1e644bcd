/*
 * Answers the cameras' questions about armies by finding the client field behind the view holder
 * and passing the side on to it. A holder without such a field, like a side without a fitting
 * army, gives an empty result.
 */
#include "battle/view/camera/CameraArmies.h"

#include "battle/units/armies/ILArmyObject.h"
#include "battle/units/objects/LHeroObject.h"
#include "battle/view/army/UIArmyObject.h"
#include "battle/view/field/BattleClientField.h"
#include "battle/view/field/UIHolder.h"

namespace Zorlo {

namespace {

BattleClientField* FieldOf(IUIHolder* holder) {
    // The cast yields null both for a null holder and for a holder of another kind, so callers
    // need only one check.
    auto* view = dynamic_cast<UIHolder*>(holder);
    return view ? &view->ClientField() : nullptr;
}

}  // namespace

std::optional<CameraArmy> FindCameraArmy(IUIHolder* holder, LBattleSide side, bool bFront) {
    BattleClientField* field = FieldOf(holder);
    const std::shared_ptr<UIArmyObject> army =
        field ? field->GetFrontArmyObjByFrontOrLast(side, bFront) : nullptr;
    if (!army || !army->GetArmyObject())
        return std::nullopt;
    // This check is what lets CameraArmy promise a hero that is never null.
    std::shared_ptr<ILHeroObject> hero = army->GetHeroObj();
    if (!hero)
        return std::nullopt;
    return CameraArmy{std::move(hero), army->GetArmyObject()->armyType(), army->GetArmyGroupNum()};
}

std::shared_ptr<ILHeroObject> FindFrontHero(IUIHolder* holder, LBattleSide side) {
    BattleClientField* field = FieldOf(holder);
    return field ? field->GetFrontHeroSceneObject(side) : nullptr;
}

}  // namespace Zorlo
