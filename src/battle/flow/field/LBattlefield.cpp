/*
 * Keeps a side record and an energy record for each of the two sides, and passes each question or
 * change on to the record of the side it names. IndexOf turns a side into its place in both
 * arrays. Beginning and running start with the base class, while ending and destroying finish with
 * it, so the records work only while the base is up.
 */
#include "battle/flow/field/LBattlefield.h"

#include <fmt/format.h>

#include "battle/units/objects/LFightObject.h"

namespace Zorlo {

// The order in both arrays must match IndexOf: ASide at 0, BSide at 1.
LBattlefield::LBattlefield(LHolder& holder)
    : LBattlefieldBase(holder),
      m_sideInfos{LSideInfo(holder, LBattleSide::ASide), LSideInfo(holder, LBattleSide::BSide)},
      m_energyInfos{LEnergyInfo(LBattleSide::ASide), LEnergyInfo(LBattleSide::BSide)} {}

size_t LBattlefield::IndexOf(LBattleSide battleSide) {
    // None and any number cast from a message are refused here, before they could pick a record.
    if (battleSide != LBattleSide::ASide && battleSide != LBattleSide::BSide)
        throw std::out_of_range(fmt::format("A battle has no side {}.", static_cast<int32_t>(battleSide)));
    return battleSide == LBattleSide::ASide ? 0 : 1;
}

void LBattlefield::DoBegin() {
    LBattlefieldBase::DoBegin();
    std::ranges::for_each(m_sideInfos, &LSideInfo::DoBegin);
    std::ranges::for_each(m_energyInfos, &LEnergyInfo::DoBegin);
}

void LBattlefield::DoEnd() {
    // The reverse of DoBegin as far as the base is concerned: the records end while it is still
    // running.
    std::ranges::for_each(m_sideInfos, &LSideInfo::DoEnd);
    std::ranges::for_each(m_energyInfos, &LEnergyInfo::DoEnd);
    LBattlefieldBase::DoEnd();
}

void LBattlefield::Destroy() {
    std::ranges::for_each(m_sideInfos, &LSideInfo::Destroy);
    std::ranges::for_each(m_energyInfos, &LEnergyInfo::Destroy);
    LBattlefieldBase::Destroy();
}

void LBattlefield::OnRun(int32_t deltaTimeMS) {
    // The base moves the field on first, so energies and sides run on the state that this step has
    // left.
    LBattlefieldBase::OnRun(deltaTimeMS);
    for (LEnergyInfo& energy : m_energyInfos)
        energy.OnRun(deltaTimeMS);
    for (LSideInfo& side : m_sideInfos)
        side.OnRun(deltaTimeMS);
}

std::shared_ptr<LChiefObject> LBattlefield::CreateChief(LHolder& holder, const HeroInfo& heroInfo,
                                                        LBattleSide battleSide, XVector3 birthPos) {
    // Looked up before the chief is made, so a wrong side throws without leaving a chief on the
    // field.
    LSideInfo& side = GetSideInfo(battleSide);
    side.SetChiefObj(LBattlefieldBase::CreateChief(holder, heroInfo, battleSide, birthPos));
    return side.ChiefObj();
}

bool LBattlefield::InBirthScope(LBattleSide battleSide, XVector3 pos) const {
    return GetSideInfo(battleSide).InBirthScope(pos);
}

bool LBattlefield::InSkillScope(LBattleSide battleSide, XVector3 pos, int32_t skillDist) const {
    return GetSideInfo(battleSide).InSkillScope(pos, skillDist);
}

int32_t LBattlefield::GetSkillFarthestZSize(LBattleSide battleSide) const {
    return GetSideInfo(battleSide).GetSkillFarthestZSize();
}

std::shared_ptr<LFightObject> LBattlefield::GetForeFrontObject(LBattleSide battleSide) const {
    return GetSideInfo(battleSide).GetForeFrontObject();
}

void LBattlefield::ResetFront(LFightObject& targetObj, LObjFrontActionType actionType) {
    const LObjectType type = targetObj.GetObjectType();
    // The type is tested before the side is used, so a unit of another type is ignored whatever
    // its side, and does not throw.
    if (type == LObjectType::TYPE_MONSTER || type == LObjectType::TYPE_HERO)
        GetSideInfo(targetObj.GetBattleSide()).ResetFront(targetObj, actionType);
}

bool LBattlefield::ModifyForageByCardId(LBattleSide battleSide, int32_t cardId, LCardType type,
                                        int32_t addEnergy) {
    // A negative amount spends: -3 takes 3 from the side's energy if it can be afforded.
    return m_energyInfos[IndexOf(battleSide)].ModifyForage(cardId, type, addEnergy);
}

}  // namespace Zorlo
