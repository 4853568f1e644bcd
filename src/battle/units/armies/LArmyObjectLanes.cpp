// The lanes in which the heroes march. Places 0 and 2 lie on one wing and 1 and 3 on the other, and 0 and 1
// are the inner lanes, toward which the front row closes up.
#include <array>

#include "battle/flow/field/LBattleServerMgr.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/units/armies/LArmyObject.h"
#include "battle/units/objects/LFightObject.h"
#include "config/CfgBattleSysParamsExtend.h"
#include "config/proto/BattleEnums.pb.h"
#include "framework/core/proto/At.h"

namespace Zorlo {

namespace {

using enum EHeroPosIndex;

/// The living armies of one row, by the places at which they were deployed.
struct Row {
    std::array<LArmyObject*, 4> places{};
    bool isManned = false;  ///< Also by an army beyond the fourth place.

    void Add(LArmyObject& army) {
        isManned = true;
        if (const auto place = static_cast<size_t>(army.initHeroPosIndex()); place < places.size())
            places[place] = &army;
    }
};

/// The rules are not quite symmetrical, and each sees what the earlier ones have changed.
void CloseRanks(const Row& own, const Row& enemy) {
    const auto [a0, a1, a2, a3] = own.places;
    const auto [e0, e1, e2, e3] = enemy.places;
    if (a0 && a1 && a2 && a3)
        return;

    if (a0 && !a1 && !e0 && !e2 && !(e1 && !a2))
        a0->SetTargetPosIndex(second);
    if (a1 && !a0 && !e1 && !e3 && (!e0 || a3))
        a1->SetTargetPosIndex(first);

    const bool innerLanesEmpty = !a0 && !a1 && !e0 && !e1;
    if (a2 && (!a0 || a0->curHeroPosIndex() != first)) {
        const bool enemyOnThisWingOnly = (e0 || e2) && !e1 && !e3;
        if (!enemyOnThisWingOnly)
            a2->SetTargetPosIndex(a3 && e3 && innerLanesEmpty ? second : first);
        else if (!a1 && !a3)
            a2->SetTargetPosIndex(first);
    }
    if (a3 && (!a1 || a1->curHeroPosIndex() != second)) {
        const bool enemyOnThisWingOnly = (e1 || e3) && !e0 && !e2;
        if (!enemyOnThisWingOnly)
            a3->SetTargetPosIndex(a2 && e2 && innerLanesEmpty ? first : second);
        else if (!a0 && !a2)
            a3->SetTargetPosIndex(second);
    }
}

int32_t LaneX(EHeroPosIndex pos) {
    return At(Config::CfgBattleSysParamsExtend::BtleHeroTargetPosX().valuesint(), static_cast<int32_t>(pos));
}

}  // namespace

void LArmyObject::SetInitHeroPosIndex(EHeroPosIndex pos) {
    m_initHeroPosIndex = m_curHeroPosIndex = pos;
    m_targetPosX = LaneX(pos);
}

void LArmyObject::SetTargetPosIndex(EHeroPosIndex pos) {
    if (m_armyPosType != ArmyPosType::FrontRow)
        return;
    m_curHeroPosIndex = pos;
    m_targetPosX = LaneX(pos);
}

void LArmyObject::ResetHeroPosIndex() {
    if (m_armyPosType != ArmyPosType::FrontRow || m_holder.Root().location() > PlayerState::Battling)
        return;

    Row own;
    std::array<Row, 3> enemyRows;
    for (const std::shared_ptr<LFightObject>& unit : m_holder.BattleServerMgr().GetAllSceneUnits(false)) {
        LArmyObject* const army = unit->GetArmyObject().get();
        if (!army || unit->IsDeath())
            continue;
        if (unit->GetBattleSide() != m_battleSide) {
            if (unit->GetUnitType() == Config::UtHero)
                enemyRows[static_cast<size_t>(army->armyPosType())].Add(*army);
        } else if (army->armyPosType() == ArmyPosType::FrontRow) {
            own.Add(*army);
        }
    }

    const auto foremost = std::ranges::find_if(enemyRows, &Row::isManned);
    if (foremost != enemyRows.end())
        CloseRanks(own, *foremost);
}

}  // namespace Zorlo
