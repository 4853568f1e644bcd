/// A visual effect that stands at a place until its time is up or its owner dies.
#pragma once

#include "battle/units/objects/ILEffectObject.h"
#include "battle/units/objects/LBaseObject.h"

namespace Zorlo {

class LEffectObject final : public LBaseObject, public ILEffectObject {
public:
    explicit LEffectObject(LHolder& holder);

    /// False, and logged, if there is no such row. Without a positive `timeoutMS` it takes the row's.
    bool Init(const LBaseObject& srcObj, int32_t effectId, LBattleSide battleSide, XVector3 effectPos,
              int32_t timeoutMS, LBaseObject* owner);
    void OnRun(int32_t deltaTimeMS) override;
    /// Takes it off the battlefield, once.
    void DoDeath();
    void Destroy() override;
    void CutLinks() override { m_owner.reset(); }

    /// In its lived time.
    void UpdateEndTimeMS(int32_t endTimeMS) { m_timeOutMS = endTimeMS; }
    void UpdateSpeed(float speed) { m_speed = speed; }

    std::shared_ptr<ILBaseObject> GetOwner() const override { return m_owner; }
    const Config::RowPtr<Config::CfgEffect>& GetCfgEffect() const override { return m_cfgEffect; }
    float GetAnimSpeed() const override { return m_speed; }

private:
    std::shared_ptr<LBaseObject> m_owner;
    Config::RowPtr<Config::CfgEffect> m_cfgEffect;
    int32_t m_timeOutMS = 0;
    float m_speed = 1;
    bool m_bDead = false;
};

}  // namespace Zorlo
