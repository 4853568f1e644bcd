/// What the battlefield keeps for one side: its chief, its zone, and a hub for the side's events.
#pragma once

#include "battle/flow/field/LBirthPlace.h"
#include "framework/core/events/XEventDispatcher.h"

namespace Zorlo {

class LChiefObject;

class LSideInfo final : public XEventDispatcher, public IHolderWidget {
public:
    LSideInfo(LHolder& holder, LBattleSide battleSide) : m_holder(holder), m_battleSide(battleSide) {}

    void DoBegin() override;
    void DoEnd() override { Forget(); }
    void Destroy() override;

    LBattleSide battleSide() const { return m_battleSide; }
    /// Null before the deployment.
    const std::shared_ptr<LChiefObject>& ChiefObj() const { return m_chiefObj; }
    void SetChiefObj(std::shared_ptr<LChiefObject> chiefObj) { m_chiefObj = std::move(chiefObj); }

    // A side's zone stays where the layout put it, so neither of these reaches it.

    void OnRun(int32_t /*deltaTimeMS*/) {}
    void ResetFront(LFightObject& /*targetObj*/, LObjFrontActionType /*actionType*/) {}

    // Unless the layout gives both sides a zone, these answer "outside", 0 and null.

    bool InBirthScope(XVector3 pos) const;
    bool InSkillScope(XVector3 pos, int32_t skillDist) const;
    int32_t GetSkillFarthestZSize() const;
    std::shared_ptr<LFightObject> GetForeFrontObject() const;

private:
    /// Made at the first question, because the layout is loaded only after the battle has begun.
    const LBirthPlace* UnitArea() const;
    void Forget();

    LHolder& m_holder;
    const LBattleSide m_battleSide;
    std::shared_ptr<LChiefObject> m_chiefObj;
    mutable std::unique_ptr<LBirthPlace> m_unitArea;
};

}  // namespace Zorlo
