/*
 * Carries a bullet from its creation to its landing. Init, SetTarget, CreateLaunchData and Launch
 * build on each other in that order: the target fixes the hit point, the launch data copies that
 * point into the script's arguments, and the launch starts the script before the flight. OnRunMove
 * then steps the move controller until it reports its end, and Land stops it and raises the
 * landing event. The bullet holds its owner and its target by shared pointers, which Destroy and
 * CutLinks let go.
 */
#include "battle/units/skills/LBulletObject.h"

#include <fmt/format.h>

#include "battle/flow/events/GameEvent_PlayCommonEffect.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/units/attributes/LObjectAttr.h"
#include "battle/units/movement/LTotalMoveCtrl.h"
#include "config/PBData.h"
#include "config/proto/Effects.pb.h"
#include "config/proto/Skills.pb.h"
#include "framework/core/log/XLogInAbstract.h"
#include "math/Collision2DTools.h"
#include "math/XDefine.h"
#include "script/events/LEventMgr.h"
#include "script/values/Boxed.h"
#include "script/values/LRVRun.h"

namespace Zorlo {

namespace {

/// The mode, the amplitude, the length and one more.
constexpr int32_t kShakeValueCount = 4;

/// The whole logic frames that a flight of that length takes.
int32_t FlightTimeMS(float distance, int32_t speed) {
    const auto timeMS =
        SaturatingCast<int32_t>(distance / static_cast<float>(speed) * XDefine::UNIT_MS_PER_SECOND);
    // Rounding up makes the flight end on a frame boundary and not before the distance is covered.
    // If a frame were 50 ms, a flight of 120 ms would take 3 frames, so 150 ms.
    return MathX::CeilToInt(static_cast<float>(timeMS) / XDefine::UNIT_MS_PER_FRAME) *
           XDefine::UNIT_MS_PER_FRAME;
}

}  // namespace

LBulletObject::LBulletObject(LHolder& holder) : LFightObject(holder) {
    m_objectType = LObjectType::TYPE_BULLET;
    m_unitType = Config::UtBullet;
}

bool LBulletObject::Init(LFightObject* srcObj, int32_t bulletId, int32_t skillId, XVector3 startPos,
                         LDirectionType directionType, int32_t bulletSpeed,
                         Config::ECAttachId /*attachPoint*/, int32_t timeoutMS, int32_t riseHeight) {
    m_directionType = directionType;
    m_timeout = timeoutMS;
    m_parabolaHeight = riseHeight;
    m_bHasLaunched = false;
    m_cfgBullet = Config::PBData::BattleBulletDic().TryGetValue(bulletId);
    // Without a row the method stops before it touches the owner, the speed or the position.
    if (!m_cfgBullet) {
        m_holder.Logger().LogError(fmt::format("Failed to create BulletObject , bulletId:{}", bulletId));
        return false;
    }

    m_cfgUnitId = bulletId;
    m_skillId = skillId;
    m_speed = bulletSpeed != 0 ? bulletSpeed : m_cfgBullet->bulletspeed();
    m_position = startPos;
    if (srcObj) {
        InheritFrom(*srcObj);
        LBaseObject::Init(srcObj->GetUserId(), srcObj->GetBattleSide(), srcObj->GetObjectKey());
    } else {
        // The bullet now holds a strong reference to itself, so it stays alive until Destroy or
        // CutLinks resets m_owner.
        m_owner = Shared(*this);
        LBaseObject::Init(0, LBattleSide::None, 0);
    }

    if (InitSceneObject(m_cfgBullet->bulletmodelname(), startPos))
        return true;
    m_holder.Logger().LogError("Failed to create Sceneobject by modelId:" + m_cfgBullet->bulletmodelname());
    return false;
}

void LBulletObject::InheritFrom(LFightObject& shooter) {
    m_owner = Shared(shooter);
    SetSoloVersion(shooter.SoloVersion());
    CopyAttrList(shooter.GetAttrList());
    CopySkillList(shooter.GetSkillList());
    // Read once, here, and used later when the script starts. A bullet without a shooter keeps
    // StrictAxis.
    m_initTimeAxis = m_holder.GetTimeAxis(&shooter);
}

void LBulletObject::Destroy() {
    // m_owner may be the bullet itself, and its reset could then drop the last reference in the
    // middle of this method. The pin holds the object until the end. lock() gives null where
    // shared_from_this() would throw.
    const ObjectRef pinned = weak_from_this().lock();
    m_owner.reset();
    m_attackTargetObj.reset();
    LFightObject::Destroy();
}

void LBulletObject::CutLinks() {
    m_owner.reset();
    m_attackTargetObj.reset();
    // The first launch argument is made from the target, so the arguments go together with the two
    // pointers.
    m_initArgs.clear();
    LFightObject::CutLinks();
}

// Throws instead of answering null, so callers can use the row without a check. It needs an Init
// that found the row.
const Config::CfgBattleBullet& LBulletObject::Row() const {
    if (!m_cfgBullet)
        throw NullError("The bullet has no row.");
    return *m_cfgBullet;
}

void LBulletObject::SetTarget(LFightObject* targetObj, XVector3 targetPos) {
    m_attackTargetObj = Shared(targetObj);
    if (!targetObj) {
        m_targetAttackPos = targetPos;
        return;
    }

    // This passes on the owner and the skill, and the radius case below measures from m_position,
    // so Init has to come before SetTarget.
    targetObj->CalIfDeathByBullet(m_owner.get(), m_skillId);
    // BeHitRadius aims at the edge of the body. Any other type aims at the unit's position plus
    // the offset of its AttachBeHit point. Either way the point is worked out once, from where the
    // unit stands now.
    if (targetObj->GetBeHitPosType() == Config::BeHitRadius)
        m_targetAttackPos = GetRadiusTargetPos(*targetObj);
    else
        m_targetAttackPos = targetObj->GetPosition() + targetObj->GetAttachDiffPos(Config::AttachBeHit);
}

XVector3 LBulletObject::GetRadiusTargetPos(const LFightObject& chiefObj) const {
    // The centre is given the bullet's own height, so the distance is measured on the level. With
    // the bullet at x 0, the unit at x 1000 and a radius of 100, the gap is 900 and the edge lies
    // at x 900.
    const XVector3 centre(chiefObj.GetPosition().x, m_position.y, chiefObj.GetPosition().z);
    const Fix64 gap =
        Fix64(XVector3::Distance(m_position, centre)) - chiefObj.GetCurrAttr(LObjectAttr::ATTR_RADIUS);
    const XVector3 edge = Collision2DTools::TestGetPointAtDir(m_position, centre, gap.ToInt(), true);
    return {edge.x, chiefObj.GetAttachDiffPos(Config::AttachBeHit).y, edge.z};
}

// Call it after SetTarget, since it copies the target and the hit point as they are now. The order
// of the values matters, because the script gets them as a plain list.
void LBulletObject::CreateLaunchData(LRVSpan baseVals) {
    ScriptPool& pool = m_holder.ScriptPool();
    PooledValues args{PooledValues::allocator_type(pool)};
    // Room for the four leading values and the caller's, so the list does not grow while it is
    // filled: 3 base values reserve 7 places.
    args.reserve(kOwnLaunchValues + baseVals.Span.size());
    args.emplace_back(m_attackTargetObj);
    args.emplace_back(XDataType::XDVector3, pool.Make<Boxed<XVector3>>(m_targetAttackPos));
    args.emplace_back(m_skillId);
    args.emplace_back(Row().endposeffect());
    for (const LRV& value : baseVals)
        args.push_back(LRObj::ParseFrom(value));
    m_initArgs = std::move(args);
}

bool LBulletObject::Launch(int32_t delayTime) {
    // The script started below may remove the bullet, and the pin keeps the object until this
    // method returns. It also means that a shared pointer must already own the bullet, or
    // shared_from_this() throws.
    const ObjectRef pinned = shared_from_this();
    // The effects and the script belong to the first launch. A later call, once the bullet has
    // stopped moving, only flies again. The flag is set at the very end, so a launch whose script
    // failed can be tried again in full.
    if (!m_bHasLaunched) {
        if (m_owner && m_holder.NeedUIDisplay())
            PlayLaunchBullet();
        if (!StartBulletScript())
            return false;
    }
    if (IsMoving()) {
        m_holder.Logger().LogError("bullet already launched");
        return false;
    }

    // The flight is set up at once, and OnRunMove holds it back until the delay is over.
    m_delayTimeLaunch = delayTime;
    StartFlight();
    m_bHasLaunched = true;
    return true;
}

// A script that the table lacks does not hold the bullet back; only one that fails does.
bool LBulletObject::StartBulletScript() {
    const std::string& scriptName = Row().bulletscript();
    if (scriptName.empty())
        return true;

    const ScriptStart start = StartScript(LScriptType::SCRIPT_TYPE_BULLET, m_initTimeAxis, scriptName, {},
                                          LRVRun(std::span<const LRObj>(m_initArgs)));
    if (start.started || start.key != ScriptStart::kFailed)
        return true;
    m_holder.Logger().LogError("launch bullet failed, bullet script execute err, " + scriptName);
    return false;
}

void LBulletObject::StartFlight() {
    // The curved flights are given a duration and the straight one a speed. The Bazier jump takes
    // m_timeout as Init received it, while the parabola can work its own out from the speed.
    switch (m_directionType) {
        case LDirectionType::BAZIER:
            totalMoveCtrl().JumpBazier(m_position, m_targetAttackPos, m_timeout);
            break;
        case LDirectionType::PARABOLA: StartParabola(); break;
        case LDirectionType::FORWARD:
            totalMoveCtrl().ResetDirectMove(m_position, m_targetAttackPos, m_speed, kLandingDistance,
                                            m_attackTargetObj.get());
            LookAt(m_targetAttackPos, kTurnAtOnce);
            break;
        default: break;  // It stays where it is.
    }
}

void LBulletObject::StartParabola() {
    // The result is stored, so a second launch reuses it and does not measure again. A path of 900
    // at a speed of 600 takes 1.5 seconds, rounded up to whole frames.
    if (m_timeout == 0)
        m_timeout = FlightTimeMS((m_targetAttackPos - m_position).magnitude(), m_speed);
    totalMoveCtrl().JumpParabola(m_position, m_targetAttackPos, m_parabolaHeight, m_timeout, {});
    if (!m_holder.NeedUIDisplay())
        return;

    // The view gets the same start, end, height and time as the move controller, so that both
    // follow one arc.
    const auto args = std::make_shared<GameEventArgs>(ColdEventId::Bullet_SetParabolanMove, m_position);
    args->SetParam1(m_targetAttackPos);
    args->SetParam2(m_parabolaHeight);
    args->SetParam3(m_timeout);
    SendEvent(args->eventId(), args);
}

void LBulletObject::PlayLaunchBullet() {
    const auto effects = std::make_shared<GameEvent_PlayCommonEffect>();
    const auto& skill = Config::PBData::SkillDic().TryGetValue(m_skillId);
    // Only a negative start time puts the muzzle flash here, with the launch. The trail below is
    // sent in either case. A key of 0 stands for no target or no owner.
    if (skill && skill->starteffectms() < 0) {
        effects->m_argList.push_back({
            .m_effectType = Config::EffectGunfire,
            .m_skillId = m_skillId,
            .m_targetObjKey = m_attackTargetObj ? m_attackTargetObj->GetObjectKey() : 0,
            .m_ownerObjKey = m_owner ? m_owner->GetObjectKey() : 0,
            .m_attachPointId = Config::AttachAtkGunfire,
        });
    }
    effects->m_argList.push_back({.m_effectType = Config::EffectTrailing, .m_bulletId = Row().bulletid()});
    SendEvent(effects->eventId(), effects);
}

void LBulletObject::OnRunMove(int32_t deltaTimeMS) {
    // During the delay the controller still runs, but with a step of 0. With a delay of 300, a
    // lived time of 200 gives 0, and a lived time of 300 gives the full step.
    const int32_t stepMS = GetAddupLivedTimeMS() < m_delayTimeLaunch ? 0 : deltaTimeMS;
    const XVector3 oldPos = m_position;
    LTotalMoveCtrl& hub = totalMoveCtrl();
    hub.OnRun(stepMS, oldPos, *this);
    if (hub.GetCurrPos() != oldPos)
        SetSmoothMove(oldPos, hub.GetCurrPos(), stepMS);
    // Checked after the move has been passed on, so the last stretch is applied before the bullet
    // lands.
    if (hub.GetState() == LMoveCtrlState::STATE_RUNEND)
        Land();
}

void LBulletObject::Land() {
    totalMoveCtrl().StopAllMove();
    // The list must hold exactly four values, which keeps the indexes below in range. An empty
    // list or one of another length shakes nothing.
    if (const auto& shake = Row().endshakescreen();
        m_holder.NeedUIDisplay() && shake.size() == kShakeValueCount) {
        const auto args = std::make_shared<GameEventArgs>(ColdEventId::ShakeCamera, shake[0]);
        args->SetParam1(shake[1]);
        args->SetParam2(shake[2]);
        args->SetParam3(shake[3]);
        m_holder.SendEvent(args);
    }
    // Sent last, so whoever handles the landing finds the movement already stopped.
    m_holder.EventMgr().OnEvent(LEventIdEnum::EVENT_SKILL_ATTACK_LANDED, this);
}

}  // namespace Zorlo
