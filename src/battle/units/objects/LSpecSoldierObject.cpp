/*
 * Keeps one soldier model's place, state and row while its army does the rest. SetArmyObj has to
 * come before whatever needs the side, the model name or the attack points, because these are read
 * from the army or its row. State changes are passed to the view as motions, and DoDeath shows the
 * last one before it lets go of the army.
 */
#include "battle/units/objects/LSpecSoldierObject.h"

#include "battle/flow/keys/GlobalKeyGen.h"
#include "battle/units/armies/LArmyObject.h"
#include "battle/units/objects/LHeroObject.h"
#include "battle/units/objects/SendViewEvent.h"
#include "battle/units/objects/StateMotion.h"
#include "battle/units/skills/LAttachPoints.h"
#include "config/proto/Units.pb.h"

namespace Zorlo {

LSpecSoldierObject::LSpecSoldierObject(LHolder& holder, XVector3 position) : LBaseObject(holder) {
    m_objectKey = holder.keyGen().GenObjectKey(LKeyGenType::GEN_KEY_TYPE_SPEC_SOLDIER, TimeAxis::StrictAxis);
    m_objectType = LObjectType::TYPE_SPEC_SOLDIER;
    m_unitType = Config::UtSpecSoldier;
    m_baseState = LBaseState::STATE_IDLE;
    m_position = position;
}

void LSpecSoldierObject::SetArmyObj(LArmyObject& armyObj) {
    m_armyObj = Shared(armyObj);
    m_cfgUnitId = armyObj.SoldierId();
    // The row is copied here, so Row() does not go through the army, whereas the side is asked of
    // the army each time.
    m_cfgUnit = armyObj.GetCfgSoldierUnit();
}

std::shared_ptr<ILArmyObject> LSpecSoldierObject::ArmyShadow() const { return m_armyObj; }

const LArmyObject& LSpecSoldierObject::Army() const {
    if (!m_armyObj)
        throw NullError("The soldier model has no army.");
    return *m_armyObj;
}

const Config::CfgUnit& LSpecSoldierObject::Row() const {
    if (!m_cfgUnit)
        throw NullError("The soldier model has no unit row.");
    return *m_cfgUnit;
}

LBattleSide LSpecSoldierObject::GetBattleSide() const { return Army().GetBattleSide(); }

const std::string& LSpecSoldierObject::GetTemplateName() const { return Row().modelname(); }

XVector3 LSpecSoldierObject::GetCurTargetPos() const {
    if (!m_armyObj || !m_armyObj->GetHeroObj())
        return XVector3::undefined;
    // The stored target is an offset from the hero: (100, 0, -200) with the hero at (1000, 0, 500)
    // gives (1100, 0, 300).
    return m_targetPos + m_armyObj->GetHeroObj()->GetPosition();
}

void LSpecSoldierObject::InitAttackPoints() {
    LAttachPoints::Init2DAttachDict(m_holder, m_attachPoints, Row().id());
}

XVector3 LSpecSoldierObject::GetAttachDiffPos(Config::ECAttachId attachId) const {
    const XVector3* offset = m_attachPoints.Find(attachId);
    // A point that was not loaded counts as lying at the unit's own position, and is no error.
    return offset ? *offset : XVector3::zero;
}

void LSpecSoldierObject::RefuseQuery() {
    throw NotImplementedError("A soldier model has no attributes, skills or sub-states.");
}

void LSpecSoldierObject::UpdateBaseState(LBaseState newState) {
    // The new state is stored before the comparison, so an invalid one is kept as well, though it
    // shows as idle. Setting the same state again does not restart its motion.
    if (std::exchange(m_baseState, newState) == newState)
        return;
    if (newState > LBaseState::STATE_BECONTROLLED) {
        LogInvalidState(newState);
        ShowMotion(newState, MotionId::MOTION_IDLE, 1);
    } else if (newState != LBaseState::STATE_ATTACK && newState != LBaseState::STATE_FLY) {
        // Its view times its own blows and leaps.
        ShowMotion(newState, StateMotion(newState), 1);
    }
}

void LSpecSoldierObject::DoDeath(bool bShowEffect) {
    // Destroy may release the last outside reference to this object, so one is held until the
    // method ends.
    const std::shared_ptr<LSpecSoldierObject> self = Shared(*this);
    UpdateBaseState(LBaseState::STATE_DEATH);
    SendPlainViewEvent(*this, ColdEventId::SpecSoldier_DoDeath, m_objectKey, bShowEffect);
    Destroy();
}

void LSpecSoldierObject::Destroy() {
    // Destroy can also be called directly, so it holds its own reference. Locking the weak pointer
    // gives null instead of throwing if no shared pointer owns the object.
    const ObjectRef pinned = weak_from_this().lock();
    m_armyObj.reset();
    LBaseObject::Destroy();
}

}  // namespace Zorlo
