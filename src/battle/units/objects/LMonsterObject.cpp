/*
 * Sets up a monster, tower, camp or chief from its unit row and runs its life from birth to ruin.
 * Init copies what it needs from the row and, for units other than plain monsters, puts an agent
 * into the crowd simulator and blocks the ground. OnRun then wears the life down with time, and at
 * zero starts the death. AfterDeath undoes the setup, so it relies on the position, radius and
 * agent kept since Init.
 */
#include "battle/units/objects/LMonsterObject.h"

#include "battle/flow/field/LBattleServerMgr.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/units/attributes/LObjectAttr.h"
#include "battle/units/objects/LHeroObject.h"
#include "battle/units/objects/SendViewEvent.h"
#include "config/PBData.h"
#include "config/proto/Units.pb.h"
#include "framework/core/log/XLogInAbstract.h"
#include "pathfinding/PathFindMgr.h"
#include "pathfinding/rvo/Simulator.h"

namespace Zorlo {

namespace {

constexpr int32_t kDecayIntervalMS = 1000;
constexpr int32_t kMostNeighbors = 10;

bool IsBuilding(Config::ECUnitType unitType) {
    return unitType == Config::UtTower || unitType == Config::UtCamp;
}

// Towers have one model for each side: a row named "tower" gives "tower_blue" for ASide and
// "tower_red" for any other value.
std::string ModelName(const Config::CfgUnit& row, LBattleSide side) {
    if (row.unittype() != Config::UtTower)
        return row.modelname();
    return row.modelname() + (side == LBattleSide::ASide ? "_blue" : "_red");
}

}  // namespace

LMonsterObject::LMonsterObject(LHolder& holder) : LFightObject(holder) {
    m_objectType = LObjectType::TYPE_MONSTER;
    m_unitType = Config::UtMonster;
}

bool LMonsterObject::Init(int32_t userId, int32_t unitId, XVector3 position, LBattleSide battleSide,
                          int32_t level, LHeroObject* owner, int32_t /*clothID*/) {
    const Config::RowPtr<Config::CfgUnit> row = Config::PBData::UnitDic().TryGetValue(unitId);
    // Leaves before any member is set, so a failed Init changes nothing in the object.
    if (!row) {
        m_holder.Logger().LogError(fmt::format("CreateMoster failed. Can null == find unitId:{}", unitId));
        return false;
    }
    SetCfgUnit(row);
    m_unitType = row->unittype();
    m_owner = Shared(owner);
    // The army is taken once, at birth. A unit without an owner keeps a null one.
    if (owner)
        m_ownerArmy = owner->GetArmyObject();

    LBaseObject::Init(userId, battleSide, 0);
    InitAttrs(*row, level);
    InitSceneObject(ModelName(*row, battleSide), position);
    // CreateAgent reads m_cfgUnit and m_position, so this block has to stay behind the steps that
    // set them.
    if (IsBuilding(m_unitType) || m_unitType == Config::UtChief) {
        CreateAgent();
        m_blockedRadius = row->radius();
        m_holder.Core().PathFindMgr().UpdateBuildingPos(position, m_blockedRadius, true);
    }
    InitAiPursue();
    InitAttackPoints();
    return true;
}

bool LMonsterObject::InitAttrs(const Config::CfgUnit& cfgUnit, int32_t unitLv) {
    LObjectAttr::InitByCfg(m_holder, cfgUnit, unitLv, m_attrList, nullptr);
    LObjectAttr::InitDefaultReculate(m_attrList);
    return true;
}

void LMonsterObject::CreateAgent() {
    RVO::Simulator* simulator = m_holder.Core().RvoSimulator();
    if (!simulator || !m_cfgUnit)
        return;
    // A building never moves: its agent has no speed, and only makes the others go round it.
    const Fix64 size = Fix64(static_cast<float>(m_cfgUnit->collision()) / 100.0f);
    m_rvoAgent = std::make_shared<RVO::Agent>(simulator);
    m_rvoAgent->m_maxNeighbors = kMostNeighbors;
    // The row's collision is in hundredths of the simulator's unit: 150 becomes 1.5, used as
    // neighbour distance, radius and weight alike. The position is scaled the same way, and its z
    // becomes the second axis, as the crowd is flat.
    m_rvoAgent->m_neighborDist = m_rvoAgent->m_radius = m_rvoAgent->m_weight = size;
    m_rvoAgent->m_timeHorizon = m_rvoAgent->m_timeHorizonObst = XDefine::UNIT_SECOND_PER_FRAME;
    m_rvoAgent->m_position =
        RVO::Vector2(static_cast<float>(m_position.x) / 100.0f, static_cast<float>(m_position.z) / 100.0f);
    simulator->addAgent(m_rvoAgent);
}

void LMonsterObject::OnRun(int32_t deltaTimeMS) {
    LFightObject::OnRun(deltaTimeMS);
    // Asked after the base class has run, so that a unit which dies in that call loses no more
    // life.
    if (!IsDeath())
        UpdateHpByPercent();
}

void LMonsterObject::UpdateHpByPercent() {
    if (!m_cfgUnit || m_cfgUnit->livetime() == 0)
        return;
    const int32_t now = m_holder.GetBattleTimeMS();
    // The first call takes its share at once, since 0 stands for never. Later steps count from the
    // last one taken, so a late frame also delays those after it.
    if (m_updateHpTimeMS != 0 && now - m_updateHpTimeMS < kDecayIntervalMS)
        return;
    m_updateHpTimeMS = now;

    const int32_t lostPercent = 1000 / m_cfgUnit->livetime();
    // With a LiveTime of 30 each step takes 33: life goes 100, 67, 34, 1, and the clamp turns the
    // next step into 0. The exchange hands back the old value, which the view needs as its
    // starting point.
    const int32_t before = std::exchange(m_life, std::clamp(m_life - lostPercent, 0, kFullLife));
    SendViewEvent<BattleEventArgs_UpdateHp>(*this, ColdEventId::FightObj_UpdateHp, [&](auto& args) {
        args.m_hpFrom = static_cast<float>(before) / kFullLife;
        args.m_hpTo = static_cast<float>(m_life) / kFullLife;
        args.currBooldNum = m_life;
    });
    if (m_life == 0 && !IsDeath())
        DoDeath(true);
}

void LMonsterObject::AfterDeath() {
    if (m_unitType == Config::UtMonster)
        m_holder.BattleServerMgr().RemoveObject(m_unitType, m_objectKey);
    else if (IsBuilding(m_unitType))
        m_holder.Core().PathFindMgr().UpdateBuildingPos(m_position, m_blockedRadius, false);

    RVO::Simulator* simulator = m_holder.Core().RvoSimulator();
    // Emptying the member first makes a second call harmless. The agent is taken out only if the
    // battle's present simulator is the one it belongs to.
    if (const std::shared_ptr<RVO::Agent> agent = std::exchange(m_rvoAgent, nullptr);
        agent && simulator && agent->m_simulator == simulator)
        simulator->RemoveAgent(agent);
}

// Lets go of the army but leaves m_owner to CutLinks.
void LMonsterObject::Destroy() {
    m_ownerArmy.reset();
    LFightObject::Destroy();
}

void LMonsterObject::CutLinks() {
    m_owner.reset();
    m_ownerArmy.reset();
    LFightObject::CutLinks();
}

}  // namespace Zorlo
