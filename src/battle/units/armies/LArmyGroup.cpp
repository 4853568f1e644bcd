/*
 * Lines up the armies of one side across the field and creates the models that show their
 * soldiers. Armies are added first; ResetPos then picks a depth relative to the previous group,
 * places the heroes, and sets the models around them. The first army added decides the side, row,
 * radii and lane of the whole group, so the queries that rest on it throw NullError while the
 * group is empty.
 */
#include "battle/units/armies/LArmyGroup.h"

#include <fmt/format.h>

#include "battle/flow/holders/LHolder.h"
#include "battle/units/armies/LArmyObject.h"
#include "battle/units/armies/ModelCount.h"
#include "battle/units/objects/LSpecSoldierObject.h"
#include "config/CfgBattleSysParamsExtend.h"
#include "config/proto/Armies.pb.h"
#include "framework/core/containers/StableSort.h"
#include "framework/core/log/XLog.h"
#include "framework/core/log/XLogInAbstract.h"
#include "framework/core/proto/At.h"

namespace Zorlo {

namespace {

namespace Params = Config::CfgBattleSysParamsExtend;

/// The table's offsets are side A's.
XVector3 OffsetFor(LBattleSide battleSide, const Config::CfgPosition& offset) {
    // Only z is mirrored: (30, 0, 50) stays so for side A and becomes (30, 0, -50) for the other.
    return {offset.x(), offset.y(), battleSide == LBattleSide::ASide ? offset.z() : -offset.z()};
}

}  // namespace

// The group and its armies can hold shares of each other, a cycle that would keep both alive; this
// drops the group's half.
void LArmyGroup::CutLinks() {
    m_firstInfo.reset();
    m_armys.clear();
}

void LArmyGroup::AddArmy(LArmyObject& info) {
    if (!m_firstInfo)
        m_firstInfo = Shared(info);
    m_armys.push_back(Shared(info));
    // Counts the soldiers living when the army joins; later losses do not lower the total.
    m_totalSoldierNum += info.soldierNum();
}

void LArmyGroup::ResetPos(const LArmyGroup* prevGroup) {
    m_isSetting = true;
    m_armyPosZIndex = 0;
    if (prevGroup) {
        // With the previous group at index 1, a row value higher by one gives 2, and an equal row
        // shares index 1.
        const int32_t rows =
            static_cast<int32_t>(armyPosType()) - static_cast<int32_t>(prevGroup->armyPosType());
        m_armyPosZIndex = prevGroup->m_armyPosZIndex + rows;
    }
    if (m_armyPosZIndex < 0) {
        XLog::LogError("armyPosZIndex Less than 0");
        m_armyPosZIndex = 0;
    }

    m_heroSpaceZ = At(Params::BtleArmyGroupPosZ().valuesint(), m_armyPosZIndex) * dirZ();
    // Heroes go first, because each model is set at an offset from its hero's position.
    ResetHeroPos();
    ResetArmySoldierPos();
}

void LArmyGroup::ResetHeroPos() {
    // A sole army stands in the middle of its lane, at 100 for a lane from -200 to 400, and gets
    // no place index here.
    if (m_armys.size() == 1)
        return m_armys.front()->SetHeroPos({minX() + MathX::Abs(maxX() - minX()) / 2, 0, m_heroSpaceZ});

    // Heavier armies take the earlier places, and equals keep their order. m_firstInfo is
    // untouched, so the lane and row stay those of the army added first.
    StableSort(m_armys, [](const auto& a, const auto& b) { return a->PosWeight() > b->PosWeight(); });
    // Despite its name, the "even" list is for an odd number.
    const bool isOdd = m_armys.size() % 2 != 0;
    const auto& places =
        (isOdd ? Params::BtleHeroTargetEvenPosX() : Params::BtleHeroTargetPosX()).valuesint();
    int32_t place = 0;
    for (const std::shared_ptr<LArmyObject>& army : m_armys) {
        if (place == places.size())
            return XLog::LogError("Army Hero Count is overflow!");
        army->SetHeroPos({places[place], 0, m_heroSpaceZ});
        // This also sets the x to march for, taken from BtleHeroTargetPosX even when the hero
        // appears at an x of the other list.
        army->SetInitHeroPosIndex(static_cast<EHeroPosIndex>(place++));
    }
}

void LArmyGroup::ResetArmySoldierPos() {
    for (const std::shared_ptr<LArmyObject>& army : m_armys)
        PlaceModels(*army);
}

void LArmyGroup::PlaceModels(LArmyObject& army) const {
    const int32_t models = army.CalcuInitModelNum();
    const Config::RowPtr<Config::CfgArmy>& formation = army.GetCfgArmy();
    // An army type without its row has no places either.
    if (!formation || Config::PBData::ArmySoldierPos(*formation).empty())
        return XLog::LogError("CfgArmySoldierPos is Null !");

    const auto& places = Config::PBData::ArmySoldierPos(*formation);
    const int32_t columns = formation->maxcolumn();
    for (int32_t index = 0; index < models; ++index) {
        if (index >= places.size())
            m_holder.Logger().LogError(fmt::format("ModelNum  Error ! {}", index));
        // With 5 places, models 5 and 6 are logged and share the last place, 4.
        const Config::CfgArmySoldierPos& place = places[std::min(index, places.size() - 1)];
        if (!place.has_initposition() || !place.has_targetposition())
            throw NullError("A soldier's place in the army " + army.ToString() + " lacks a position.");

        auto model = CreateSpecSoldider(army.HeroPos() + OffsetFor(army.BattleSide(), place.initposition()));
        // Rows count from 1 and columns from 0: with 4 columns, index 5 is row 2, column 1. A
        // maximum of 0 means one single row, and must not be divided by.
        model->SetPosRow(columns == 0 ? 1 : index / columns + 1);
        model->SetPosCol(columns == 0 ? index : index % columns);
        model->SetTargetPos(OffsetFor(army.BattleSide(), place.targetposition()));
        army.AddSoldier(std::move(model), index);
    }
}

std::shared_ptr<LSpecSoldierObject> LArmyGroup::CreateSpecSoldider(XVector3 initPosition) const {
    return m_holder.Make<LSpecSoldierObject>(m_holder, initPosition);
}

int32_t LArmyGroup::CalcuAddNum(int32_t upper, int32_t lower, float divisor) const {
    return CountModels(m_totalSoldierNum, upper, lower, divisor);
}

const LArmyObject& LArmyGroup::FirstInfo() const {
    if (!m_firstInfo)
        throw NullError("The group has no army.");
    return *m_firstInfo;
}

// Without its row the first army's formation is all zeros: a lane of no width at x 0.
const Config::CfgArmy& LArmyGroup::CfgArmy() const {
    const Config::RowPtr<Config::CfgArmy>& row = FirstInfo().GetCfgArmy();
    return row ? *row : Config::CfgArmy::default_instance();
}

LBattleSide LArmyGroup::battleSide() const { return FirstInfo().BattleSide(); }
ArmyPosType LArmyGroup::armyPosType() const { return FirstInfo().armyPosType(); }
int32_t LArmyGroup::heroRadius() const { return FirstInfo().HeroRadius(); }
int32_t LArmyGroup::soldierRadius() const { return FirstInfo().SoldierRadius(); }
int32_t LArmyGroup::minX() const { return CfgArmy().minx(); }
int32_t LArmyGroup::maxX() const { return CfgArmy().maxx(); }
XVector3 LArmyGroup::center() const { return {(minX() + maxX()) / 2, 0, FirstInfo().HeroPos().z}; }
int32_t LArmyGroup::initHeroZ() const { return Params::BtleInitHeroZ().valueint() * dirZ(); }

}  // namespace Zorlo
