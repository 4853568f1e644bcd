/// The client field as the battle's logic and scripts reach it: the view holder's one field.
#pragma once

#include "battle/flow/parts/IBattleClientMgr.h"
#include "battle/view/field/BattleClientField.h"

namespace Zorlo {

class BattleClientMgr final : public BattleClientField, public IBattleClientMgr {
public:
    using BattleClientField::BattleClientField;

    /// What the logic asks; the field's own operations behind them.
    void PrepareClientField() override { BattleClientField::PrepareClientField(); }
    void OnRun(int32_t deltaTimeMS) override { BattleClientField::OnRun(deltaTimeMS); }
    std::shared_ptr<IUIBaseObject> GetObjectByKey(int32_t objectKey) override;
    void ResumeObj(int32_t objectKey, bool bFightObj) override {
        BattleClientField::ResumeObj(objectKey, bFightObj);
    }
    void AddSoloObjToShow(int32_t objkey, bool bFightObj, bool bSoloObj) override {
        BattleClientField::AddSoloObjToShow(objkey, bFightObj, bSoloObj);
    }
};

}  // namespace Zorlo
