/// One of the soldiers that an army shows. It only has a place in the formation: the army does the fighting,
/// and kills models as it loses men.
#pragma once

#include "battle/units/objects/ILSpecSoldierObject.h"
#include "battle/units/objects/LBaseObject.h"

namespace Zorlo {

class LArmyObject;

class LSpecSoldierObject final : public LBaseObject, public ILSpecSoldierObject {
public:
    /// Draws its key.
    LSpecSoldierObject(LHolder& holder, XVector3 position);

    void SetArmyObj(LArmyObject& armyObj);
    /// Null once it is destroyed.
    const std::shared_ptr<LArmyObject>& GetArmyObject() const { return m_armyObj; }
    /// These two come from its army, and throw NullError without one.
    LBattleSide GetBattleSide() const override;
    const std::string& GetTemplateName() const override;

    void UpdateBaseState(LBaseState newState);
    /// It has no movement of its own to stop.
    void Stop() {}
    void DoDeath(bool bShowEffect);
    void Destroy() override;
    void CutLinks() override { m_armyObj.reset(); }

    // Its place, which the army sets.

    int32_t GetPosRow() const override { return m_posRow; }
    void SetPosRow(int32_t posRow) { m_posRow = posRow; }
    int32_t GetPosCol() const override { return m_posCol; }
    void SetPosCol(int32_t posCol) { m_posCol = posCol; }
    int32_t GetSoldierIndex() const override { return m_soldierIndex; }
    void SetSoldierIndex(int32_t soldierIndex) { m_soldierIndex = soldierIndex; }
    /// Relative to the army's hero.
    XVector3 TargetPos() const { return m_targetPos; }
    void SetTargetPos(XVector3 targetPos) { m_targetPos = targetPos; }
    XVector3 GetCurTargetPos() const override;

    // As a unit.

    void InitAttackPoints() override;
    XVector3 GetAttachDiffPos(Config::ECAttachId attachId) const override;
    const Config::RowPtr<Config::CfgUnit>& GetCfgUnit() const override { return m_cfgUnit; }
    bool CheckSkillIsLockByIndex(LSkillIndex) const override { return true; }

    // It has no attributes, skills or sub-states: these throw NotImplementedError.

    Fix64 GetCurrAttr(int32_t) const override { RefuseQuery(); }
    bool IsSkillAvail(int32_t) const override { RefuseQuery(); }
    bool CheckEnemyInSkillRange(int32_t) const override { RefuseQuery(); }
    LDeployType GetDeployType() const override { RefuseQuery(); }
    const std::string& GetSubStateAnimation() const override { RefuseQuery(); }
    bool HasSubState(int32_t) const override { RefuseQuery(); }
    bool CheckCanUseBigSkill() const override { RefuseQuery(); }

private:
    [[noreturn]] static void RefuseQuery();
    std::shared_ptr<ILArmyObject> ArmyShadow() const override;
    const LArmyObject& Army() const;
    const Config::CfgUnit& Row() const;

    std::shared_ptr<LArmyObject> m_armyObj;
    Config::RowPtr<Config::CfgUnit> m_cfgUnit;
    XMap<Config::ECAttachId, XVector3> m_attachPoints;
    int32_t m_posRow = 0;
    int32_t m_posCol = 0;
    int32_t m_soldierIndex = 0;
    XVector3 m_targetPos;
};

}  // namespace Zorlo
