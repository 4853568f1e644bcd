// An army's making, its models, its end, and what it tells the view.
#include "battle/units/armies/LArmyObject.h"

#include "battle/flow/events/ObjectEvents.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/flow/records/HeroInfo.h"
#include "battle/flow/statistics/LKDAMgr.h"
#include "battle/units/armies/LArmyGroup.h"
#include "battle/units/armies/ModelCount.h"
#include "battle/units/objects/LHeroObject.h"
#include "battle/units/objects/LSpecSoldierObject.h"
#include "config/CfgBattleSysParamsExtend.h"
#include "config/proto/Armies.pb.h"
#include "config/proto/Units.pb.h"
#include "framework/core/log/XLogInAbstract.h"
#include "pathfinding/flock/XFlockMgr.h"

namespace Zorlo {

// Any type but archers and vehicles marches in the front row.
ArmyPosType RowOfArmyType(Config::ECArmyType armyType) {
    if (armyType == Config::ArmyArcher)
        return ArmyPosType::MiddleRow;
    return armyType == Config::ArmyVehicular ? ArmyPosType::BackRow : ArmyPosType::FrontRow;
}

LArmyObject::LArmyObject(LHolder& holder, int32_t userId, LBattleSide battleSide,
                         std::shared_ptr<HeroInfo> heroInfo)
    : LArmyInfo(holder, userId, battleSide, std::move(heroInfo)) {
    if (XFlockMgr* flocks = holder.Core().FlockMgr())
        m_flock = flocks->CreateFlock();
    // The army has no hero, group or models yet. The count rises from 0, so no anger is due and no
    // hero is needed; a record with 0 soldiers runs Destroy from here.
    SetSoldierInitNum(m_heroData->Soldier.SoldierNum);
    InitCfgHero();
    InitCfgSoldier();
    // Must follow InitCfgHero, which supplies the army type that this looks up.
    InitCfgArmy();
}

void LArmyObject::InitCfgHero() {
    const auto& cfgHero = Config::PBData::UnitDic().TryGetValue(m_heroId);
    // Without its row the hero keeps radius 0, weight 0 and the front row, and the army lookup
    // goes on with the zero army type.
    if (!cfgHero)
        return m_holder.Logger().LogError(
            fmt::format("Hero ID is not exist!!! UnitDic   ID:{}  Level:{}", m_heroId, m_heroLevel));
    m_heroRadius = cfgHero->radius();
    m_posWeight = cfgHero->posweight();
    m_armyType = cfgHero->army();
    m_armyPosType = RowOfArmyType(m_armyType);
}

void LArmyObject::InitCfgSoldier() {
    m_cfgSoldier = Config::PBData::UnitDic().TryGetValue(m_soldierId);
    if (m_cfgSoldier)
        m_soldierRadius = m_cfgSoldier->radius();
    else
        m_holder.Logger().LogError(
            fmt::format("CreateMonster failed. Can null == find unitId:{}", m_soldierId));
}

void LArmyObject::InitCfgArmy() {
    m_cfgArmy = Config::PBData::ArmyDic().TryGetValue(m_armyType);
    if (!m_cfgArmy)
        m_holder.Logger().LogError(
            fmt::format("Army id is not exist!!!  id:{}", static_cast<int32_t>(m_armyType)));
}

std::string LArmyObject::ToString() const {
    return fmt::format("{} {}{}", m_heroId, m_heroLevel, m_soldierId);
}

void LArmyObject::Destroy() {
    if (IsDestroyed())
        return;
    // The dying hero lets go of the army. There is no share to take yet if this is the constructor's call.
    const ObjectRef pin = weak_from_this().lock();
    // The statistics and the death event come before the hero and the models die, while the army
    // still has them.
    m_holder.Core().KdaMgr().UpdateArmyKDA(this);
    if (m_holder.NeedUIDisplay())
        SendEvent(ColdEventId::FightObj_DoDeath, nullptr);

    // The local share keeps the hero alive through its own death, even if m_heroObj is cleared
    // meanwhile.
    if (const std::shared_ptr<LHeroObject> hero = m_heroObj)
        hero->DoDeath(true);
    else
        m_holder.Logger().LogError(
            fmt::format("HeroObject is null ! holderKey:{}", m_holder.Root().HolderKey()));
    // The list is emptied before the first model dies, so whatever a death sets off finds no
    // models here and cannot disturb the loop.
    for (const std::shared_ptr<LSpecSoldierObject>& soldier : std::exchange(m_specSoldierList, {}))
        soldier->DoDeath(false);
    // Comes last, since the death event above goes out through this same dispatcher.
    XEventDispatcher::Destroy();
}

void LArmyObject::CutLinks() {
    m_heroObj.reset();
    // The group holds a share of each of its armies, so neither would be freed while both links
    // stand.
    m_armyGroup.reset();
    m_specSoldierList.clear();
    m_flock.reset();
}

LHeroObject& LArmyObject::Hero() const {
    if (!m_heroObj)
        throw NullError("The army " + ToString() + " has no hero.");
    return *m_heroObj;
}

bool LArmyObject::IsDeath() const { return Hero().IsDeath(); }

int32_t LArmyObject::GetHeroObjKey() const { return Hero().GetObjectKey(); }

Config::RowPtr<Config::CfgUnit> LArmyObject::GetHeroCfgUnit() const {
    // A dead hero has dropped its row.
    if (m_heroObj && m_heroObj->GetCfgUnit())
        return m_heroObj->GetCfgUnit();
    // Looked up by id, so losses can still be turned into anger. The result is null if the table
    // lacks the hero.
    return Config::PBData::UnitDic().TryGetValue(m_heroId);
}

float LArmyObject::GetHeroAngerRate() const {
    if (!m_heroObj)
        return 0;
    const int32_t fullAnger = Config::CfgBattleSysParamsExtend::MaxAngerValue().valueint();
    // An anger of 250 out of 1000 gives 0.25.
    return m_heroObj->GetHeroCurAnger().ToFloat() / static_cast<float>(fullAnger);
}

// Finds the enemy through the hero's pursuit. Without a hero, a target or a living target the
// answer is null; a living target that has no army is logged and also gives null.
std::shared_ptr<LArmyObject> LArmyObject::GetEnemyArmyObject() const {
    const std::shared_ptr<LFightObject> target = m_heroObj ? m_heroObj->GetPursueTarget() : nullptr;
    if (!target || target->IsDeath())
        return nullptr;
    if (!target->GetArmyObject())
        m_holder.Logger().LogError("ArmyObject is null !!!" + target->ToString());
    return target->GetArmyObject();
}

int32_t LArmyObject::totalSoldierNum() const { return m_armyGroup ? m_armyGroup->totalSoldierNum() : 0; }

int32_t LArmyObject::GetArmyGroupNum() const {
    return m_armyGroup ? static_cast<int32_t>(m_armyGroup->armys().size()) : 0;
}

int32_t LArmyObject::CalcuAddNum(int32_t upper, int32_t lower, float divisor) const {
    // Counts from the initial number, so losses do not change the result.
    return CountModels(m_soldierInitNum, upper, lower, divisor);
}

// Adds up the models of each band: bands that give 3 and 2 make 5, and bands that all give 0 still
// make 1. The result replaces whatever SetModelInitNum stored and is the full figure that
// CalcuModelNum scales down.
int32_t LArmyObject::CalcuInitModelNum() {
    // An army type without its row has no bands, and so the one model that every army has.
    int32_t models = 0;
    if (m_cfgArmy) {
        for (const Config::CfgArmyDistribution& band : m_cfgArmy->armydistribution())
            models += CalcuAddNum(band.maxlimit(), band.minlimit(), static_cast<float>(band.divisor()));
    }
    m_soldierInitModelNum = std::max(models, 1);
    return m_soldierInitModelNum;
}

int32_t LArmyObject::CalcuModelNum() const {
    // Rounded up, so that any living soldier keeps a model on the field: with 10 models for 1000
    // soldiers, 450 living show 5, 1 shows 1 and 0 shows none.
    return MathX::CeilToInt(LivingShare() * static_cast<float>(m_soldierInitModelNum));
}

void LArmyObject::SetModelInitNum(int32_t num) {
    if (num <= 0)
        m_holder.Logger().LogError("Soldier model number is less than 0!!" +
                                   (m_heroObj ? m_heroObj->GetUnitName() : std::string()));
    // Only the stored figure changes here; models already on the field stay until the next change
    // of the soldier count.
    m_soldierInitModelNum = std::max(num, 1);
}

void LArmyObject::AddSoldier(std::shared_ptr<LSpecSoldierObject> soldierObj, int32_t index) {
    if (!soldierObj)
        throw NullError("There is no soldier to add.");
    // The model learns its army and index before it joins the list. KeepModels takes from the
    // back, so the models added last die first.
    soldierObj->SetArmyObj(*this);
    soldierObj->SetSoldierIndex(index);
    m_specSoldierList.push_back(std::move(soldierObj));
}

// Only removes: with 10 models and a count of 7, the last three die, while a count above the
// present number changes nothing. A cure therefore brings no models back.
void LArmyObject::KeepModels(int32_t count) {
    while (std::ssize(m_specSoldierList) > std::max(count, 0)) {
        const std::shared_ptr<LSpecSoldierObject> last = m_specSoldierList.back();
        last->DoDeath(false);
        // Erased by value and not popped, because the death may itself have changed the list, and
        // the last entry could by then be another model.
        std::erase(m_specSoldierList, last);
    }
}

std::vector<std::shared_ptr<ILSpecSoldierObject>> LArmyObject::GetSpecSoldierList() const {
    // A new list that shares the models, so the caller can go through it while the army's own list
    // shrinks.
    return {m_specSoldierList.begin(), m_specSoldierList.end()};
}

void LArmyObject::UpdateHud(bool immediately) {
    if (!m_holder.NeedUIDisplay() || !m_heroObj)
        return;
    const auto args = BattleEventArgs_UpdateHp::Take(m_holder);
    // Both ends carry the present share, so the event does not tell what it was before. It goes
    // out through the hero, unlike the two events below, which the army sends itself.
    args->m_hpFrom = args->m_hpTo = LivingShare();
    args->currBooldNum = m_soldierNum;
    args->angerRate = GetHeroAngerRate();
    args->immediatelyAnger = immediately;
    m_heroObj->SendEvent(ColdEventId::FightObj_UpdateHp, args);
}

void LArmyObject::UpdateBaseState(LBaseState newState, int32_t timeoutMS) {
    if (!m_holder.NeedUIDisplay())
        return;
    const auto args = BattleEventArgs_ArmyObjChangeState::Take(m_holder);
    args->newState = newState;
    args->TimeOutMS = timeoutMS;
    SendEvent(ColdEventId::ArmyObj_ChangeState, args);
}

void LArmyObject::SoldierAffect(Config::ECSoldierAffectType type, int32_t speed, int32_t timeoutMS,
                                int32_t dirt) {
    if (!m_holder.NeedUIDisplay())
        return;
    const auto args = BattleEventArgs_ArmyObjSoldierAffect::Take(m_holder);
    args->AffectType = type;
    args->Force = timeoutMS;
    args->Speed = speed;
    args->Dirt = dirt;
    SendEvent(ColdEventId::ArmyObj_SoldierAffect, args);
}

}  // namespace Zorlo
