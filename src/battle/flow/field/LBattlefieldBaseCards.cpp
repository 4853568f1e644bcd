// How a played card becomes units.
#include "battle/flow/LBattleUtils.h"
#include "battle/flow/field/LBattlefieldBase.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/units/armies/LArmyObject.h"
#include "battle/units/objects/LBaseState.h"
#include "battle/units/objects/LHeroObject.h"
#include "battle/units/objects/LMonsterObject.h"
#include "config/PBData.h"
#include "config/proto/Cards.pb.h"
#include "config/proto/Units.pb.h"
#include "framework/core/log/XLogInAbstract.h"
#include "math/XDefine.h"
#include "pathfinding/PathFindMgr.h"

namespace Zorlo {

namespace {

// Turns a played card into units on the field, spread over time. TryCreateCard reads the card's
// row and starts its items, TryCreateUnit lays out an item's soldiers around the clicked cell, and
// CreateOneUnit makes a single hero or monster and starts its deployment. The first of each series
// is made during the call, and the later ones wait on timers set through RunLater. Those timers
// fire after the call has returned, so their actions hold copies of the arguments.
constexpr int32_t kCardUnitLevel = 1;

// Counts from the start of the series, not from the previous member. Position 2 with an interval
// of 5 waits 10 frames, expressed in milliseconds.
constexpr int32_t DelayMS(int32_t position, int32_t interval) {
    return position * interval * XDefine::UNIT_MS_PER_FRAME;
}

}  // namespace

bool LBattlefieldBase::TryCreateCard(int32_t userId, LBattleSide heroSide, XAngle turnAangle, int32_t cardId,
                                     int32_t cardLevel, XVector3 clickedPos, bool isNoHurt) {
    const auto card = Config::PBData::BattleCardDic()[Config::PBData::GenKey(cardId, cardLevel)];
    const std::vector<int32_t> aiType(card->aitype().begin(), card->aitype().end());
    // All items are scheduled at once, and each starts its own row of soldiers with the same
    // interval, so items overlap. With an interval of 5, item 1 begins at frame 5, together with
    // the second soldier of item 0, and its own third soldier comes at frame 15.
    for (int32_t position = 0; position < card->items_size(); ++position) {
        const auto unit = Config::PBData::UnitDic()[card->items(position).id()];
        const auto createItem = [=, this] {
            TryCreateUnit(*unit, card->items(position).num(), userId, heroSide, turnAangle, clickedPos,
                          isNoHurt, card->interval(), aiType);
        };
        if (position == 0)
            createItem();
        else
            RunLater(DelayMS(position, card->interval()), createItem);
    }
    return true;
}

bool LBattlefieldBase::TryCreateUnit(const Config::CfgUnit& unit, int32_t soldierCount, int32_t userId,
                                     LBattleSide heroSide, XAngle turnAangle, XVector3 clickedPos,
                                     bool isNoHurt, int32_t interval, const std::vector<int32_t>& aiType) {
    const std::vector<XVector3> offsets =
        LBattleUtils::GetTeamShape(m_holder, soldierCount, SOLDIER_STANCE::FRONT, heroSide, unit.radius());
    const auto places = static_cast<int32_t>(offsets.size());
    // The formation may offer fewer places than the card asks for. The surplus is logged and left
    // out: 12 soldiers with 9 places make 9.
    if (soldierCount > places)
        m_holder.Logger().LogError(fmt::format("A card asks for {} of unit {}, but has {} places.",
                                               soldierCount, unit.id(), places));

    // The formation is centred on the clicked cell, not on the exact point, so clicks anywhere
    // within one cell give the same positions.
    const XVector3 center = m_holder.Core().PathFindMgr().CellCenter(clickedPos);
    for (int32_t soldier = 0; soldier < std::min(soldierCount, places); ++soldier) {
        const XVector3 position = center + offsets[static_cast<size_t>(soldier)];
        if (soldier == 0)
            CreateOneUnit(position, userId, unit.id(), heroSide, kCardUnitLevel, turnAangle, isNoHurt,
                          unit.unittype(), aiType);
        else
            CreateUnitLater(position, userId, unit.id(), heroSide, kCardUnitLevel, turnAangle, isNoHurt,
                            DelayMS(soldier, interval), unit.unittype(), aiType);
    }
    return true;
}

void LBattlefieldBase::CreateUnitLater(XVector3 targetPos, int32_t userId, int32_t unitId,
                                       LBattleSide heroSide, int32_t unitLevel, XAngle turnAangle,
                                       bool isNoHurt, int32_t intervalMs, Config::ECUnitType unitType,
                                       const std::vector<int32_t>& aiType) {
    // Capturing by value copies the vector behind the `aiType` reference as well, which the caller
    // may have destroyed by the time the timer fires.
    RunLater(intervalMs, [=, this] {
        CreateOneUnit(targetPos, userId, unitId, heroSide, unitLevel, turnAangle, isNoHurt, unitType, aiType);
    });
}

void LBattlefieldBase::CreateOneUnit(XVector3 targetPos, int32_t userId, int32_t unitId, LBattleSide heroSide,
                                     int32_t unitLevel, XAngle turnAangle, bool isNoHurt,
                                     Config::ECUnitType unitType, const std::vector<int32_t>& aiType) {
    std::shared_ptr<LFightObject> unit;
    if (unitType == Config::UtHero) {
        // CreateHero takes the unit id and level from an army's HeroInfo, so even a single card
        // hero needs an army made for it.
        const auto army =
            CreateArmyObject(userId, LBattleUtils::CreateHeroInfo(unitId, unitLevel, 0, 0, 0), heroSide);
        unit = CreateHero(userId, targetPos, heroSide, *army);
    } else {
        unit = CreateMonster(userId, unitId, targetPos, heroSide, unitLevel, nullptr, 0);
    }
    // The factory has already logged the reason. A unit that did succeed is on the field by now,
    // so the settings below apply to a live object.
    if (!unit)
        return;

    unit->SetClickGroundBirthPos(targetPos);
    unit->LookTo(turnAangle);
    unit->SetAiType(aiType);
    if (isNoHurt)
        unit->AddSubState(static_cast<int32_t>(LBuffStateId::NOHURT));

    const int64_t rowKey = Config::PBData::GenKey(unitId, unitLevel);
    // A unit without a row for this id and level keeps the base state that its creation gave it.
    if (const auto& oldUnit = Config::PBData::BattleOldUnitDic().TryGetValue(rowKey))
        StartDeploying(*unit, oldUnit->deploytime());
}

// A dead unit is left alone, for going idle would overwrite its state. A time of zero or less
// skips the deploy state altogether.
void LBattlefieldBase::StartDeploying(LFightObject& unit, int32_t deployTimeMS) {
    if (unit.IsDeath())
        return;
    if (deployTimeMS <= 0)
        return unit.UpdateBaseState(LBaseState::STATE_IDLE);

    unit.UpdateBaseState(LBaseState::STATE_DEPLOY);
    // The action shares ownership of the unit, which may die or leave the field while deploying.
    // Hence the second check for death.
    RunLater(deployTimeMS, [deployed = Shared(unit)] {
        if (!deployed->IsDeath())
            deployed->UpdateBaseState(LBaseState::STATE_IDLE);
    });
}

}  // namespace Zorlo
