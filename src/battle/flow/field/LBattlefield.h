/// The battlefield with its two sides. Asking about any other side throws.
#pragma once

#include <array>

#include "battle/flow/field/LBattlefieldBase.h"
#include "battle/flow/field/LSideInfo.h"
#include "battle/units/objects/LEnergyInfo.h"

namespace Zorlo {

class LBattlefield : public LBattlefieldBase {
public:
    void DoBegin() override;
    void DoEnd() override;
    void Destroy() override;
    void OnRun(int32_t deltaTimeMS) override;

    LSideInfo& GetSideInfo(LBattleSide battleSide) { return m_sideInfos[IndexOf(battleSide)]; }
    const LSideInfo& GetSideInfo(LBattleSide battleSide) const { return m_sideInfos[IndexOf(battleSide)]; }

    /// Also makes it the side's ChiefObj.
    std::shared_ptr<LChiefObject> CreateChief(LHolder& holder, const HeroInfo& heroInfo,
                                              LBattleSide battleSide, XVector3 birthPos) final;

    bool InBirthScope(LBattleSide battleSide, XVector3 pos) const final;
    bool InSkillScope(LBattleSide battleSide, XVector3 pos, int32_t skillDist) const final;
    int32_t GetSkillFarthestZSize(LBattleSide battleSide) const final;
    std::shared_ptr<LFightObject> GetForeFrontObject(LBattleSide battleSide) const final;
    XVector3 GetChiefPos(LBattleSide) const final { return {}; }
    std::shared_ptr<LChiefObject> GetChiefObj(LBattleSide) const final { return nullptr; }

    /// A unit was born, has moved or has died. Only heroes and monsters count.
    void ResetFront(LFightObject& targetObj, LObjFrontActionType actionType);

    /// False if the side cannot afford the change.
    bool ModifyForageByCardId(LBattleSide battleSide, int32_t cardId, LCardType type, int32_t addEnergy);
    /// Nothing on the field depends on a side's energy.
    void OnEnergyChanged(int32_t /*currValue*/, int32_t /*side*/) {}

protected:
    explicit LBattlefield(LHolder& holder);

private:
    static size_t IndexOf(LBattleSide battleSide);

    std::array<LSideInfo, 2> m_sideInfos;
    std::array<LEnergyInfo, 2> m_energyInfos;
};

}  // namespace Zorlo
