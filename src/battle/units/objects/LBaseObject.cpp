/*
 * Gives a battlefield object its key and side, its first placement, its frame step, its teardown
 * and its byte form. Init draws the key, InitSceneObject places the object, and OnRun then ages
 * it, ends a timed showing and drives a running turn. View events go out through SendViewEvent,
 * while fields written directly change silently.
 */
#include "battle/units/objects/LBaseObject.h"

#include "battle/flow/field/LBattleServerMgr.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/keys/GlobalKeyGen.h"
#include "battle/flow/solo/SoloMgr.h"
#include "battle/units/movement/LLinearTween.h"
#include "battle/units/objects/SendViewEvent.h"
#include "config/proto/BattleEnums.pb.h"
#include "framework/core/buffers/ByteArray.h"
#include "framework/core/buffers/ByteArrayReadOnly.h"
#include "framework/core/log/XLogInAbstract.h"
#include "framework/core/proto/ProtoEnumName.h"
#include "net/records/PtVector3.h"

namespace Zorlo {

namespace {

/// What a frame adds to the lived time, whatever length it is said to have.
constexpr int32_t kLivedTimePerFrameMS = 100;

}  // namespace

LBaseObject::LBaseObject(LHolder& holder) : LScriptObject(holder), m_holder(holder) {}

LBaseObject::~LBaseObject() = default;

std::string LBaseObject::ToString() const {
    return fmt::format("battleSide:{} template:{} unitId:{} unitType:{} objectKey: {}",
                       EnumName(m_battleSide), m_templateName, m_cfgUnitId, ProtoEnumName(m_unitType),
                       m_objectKey);
}

bool LBaseObject::Init(int32_t userId, LBattleSide battleSide, int32_t /*ownerKey*/) {
    m_userId = userId;
    m_battleSide = battleSide;
    // The key is drawn for m_unitType, so the unit type must already be set when Init is called.
    m_objectKey = m_holder.keyGen().GenObjectKey(m_unitType, TimeAxis::StrictAxis);
    return true;
}

bool LBaseObject::InitSceneObject(std::string templateName, XVector3 position) {
    m_position = position;
    m_birthPosition = position;
    m_templateName = std::move(templateName);
    m_angle = XAngle::zero;
    // Goes through the virtual UpdatePosition and then tells the view, so the fields above are
    // filled in first.
    SetPosition(position);
    m_bVisible = CheckSelfIsCanVisible();
    return true;
}

void LBaseObject::OnRun(int32_t deltaTimeMS) {
    m_addupLivedTimeMS += kLivedTimePerFrameMS;
    // Zero means no deadline, so it is ruled out before the clock is compared. A deadline of 8000
    // fires on the first frame at or after 8000.
    if (m_visibleEndTime != 0 && m_holder.GetBattleTimeMS() >= m_visibleEndTime)
        OnVisibleTimeOut();
    // StopRotate keeps the tween object, so a non-null pointer alone does not mean that a turn is
    // under way.
    if (m_rotateTween && m_rotateTween->IsRunning())
        m_rotateTween->OnRun(deltaTimeMS);
}

void LBaseObject::Destroy() {
    StopRotate();
    m_bVisible = true;
    LScriptObject::Destroy();
}

bool LBaseObject::IsSoloObj() const { return SoloVersion() == m_holder.SoloMgr().version(); }

bool LBaseObject::CheckSelfIsCanVisible() const { return m_holder.BattleServerMgr().IsCanVisible(*this); }

// Only tells the view; m_baseState is left as it is.
void LBaseObject::ShowMotion(LBaseState state, MotionId motion, float speed) {
    SendViewEvent<BattleEventArgs_UpdateBaseState>(*this, ColdEventId::FightObj_UpdateBaseState,
                                                   [&](auto& args) {
                                                       args.m_newState = state;
                                                       args.m_motionId = motion;
                                                       args.m_animatorSpeed = speed;
                                                   });
}

void LBaseObject::LogInvalidState(LBaseState state) const {
    m_holder.Logger().LogError("UpdateBaseState with invalid newState:" + EnumName(state));
}

// Key, type, side, position: Deserialize reads them back in this very order. Type and side take
// one byte each, so their values must fit in 0 to 255.
void LBaseObject::Serialize(ByteArray& bytes) const {
    bytes.Write(m_objectKey);
    bytes.Write(static_cast<uint8_t>(m_objectType));
    bytes.Write(static_cast<uint8_t>(m_battleSide));
    bytes.Write(ByteSpan(ZProto::PtVector3(m_position).ToBytes()));
}

// Restores just the four written fields. The position is stored directly, without UpdatePosition
// or a view event.
void LBaseObject::Deserialize(ByteArrayReadOnly& bytes) {
    m_objectKey = bytes.ReadInt();
    m_objectType = static_cast<LObjectType>(bytes.ReadByte());
    m_battleSide = static_cast<LBattleSide>(bytes.ReadByte());
    m_position = ZProto::PtVector3::ToStream(bytes).ConvertToXVector3();
}

}  // namespace Zorlo
