/*
 * Turns the front line of one side's birth scope into a depth for the camera rig. Init has to come
 * first: it stores the rig, the start depth and the first front line, against which later fronts
 * are measured, and derives the travel ranges from the two birth scopes. SetCameraPosImmeditately
 * then reads the front anew, converts it and writes only the rig's z. Calls that touch the rig
 * check its handle, so they leave it alone after Destroy.
 */
#include "battle/view/camera/CameraMoveComponent.h"

#include <algorithm>
#include <cmath>

#include "battle/flow/GInterface.h"
#include "battle/flow/holders/GHolder.h"
#include "battle/flow/layout/MapData.h"
#include "battle/flow/layout/MapDataMgr.h"
#include "battle/view/camera/CameraHolder.h"
#include "config/proto/Stages.pb.h"
#include "engine/tween/Tweens.h"
#include "framework/core/PlayerPrefUtils.h"
#include "framework/core/log/XLog.h"

namespace Zorlo {

namespace {

// Layout depths are whole centimetres, while the rig moves in metres.
constexpr float kCentimetre = 0.01f;
/// The preference that switches the automatic following off when it is not 0.
constexpr std::string_view kAutoShotKey = "autoshot";

const MapScopeData* BirthScopeOf(const GHolder& holder, LBattleSide side) {
    return holder.MapDataMgr().GetCurMapData().GetMapScopeData(MapScopeData::TYPE_BIRTH, side,
                                                               MapData::kAnyIndex);
}

}  // namespace

void CameraMoveComponent::Init(Engine::Vector3 initPos, Engine::Transform& cameraTrans, float minZ,
                               float /*minX*/, float /*maxX*/, LBattleSide battleSide, float /*tweenSpeed*/) {
    m_cameraTrans = cameraTrans;
    m_destinationPos = initPos;
    m_initPosZ = initPos.z;
    m_battleSide = battleSide;
    m_canMove = true;

    const GHolder& holder = CameraHolder();
    const bool isASide = m_battleSide == LBattleSide::ASide;
    const MapScopeData* own = BirthScopeOf(holder, m_battleSide);
    const MapScopeData* opponent = BirthScopeOf(holder, isASide ? LBattleSide::BSide : LBattleSide::ASide);
    if (own)
        m_scopeData = *own;
    m_hasScope = own != nullptr;
    // Runs once the side, the rig and the own scope are stored, but before the ranges and the
    // preference are worked out, so an override must not read those yet.
    InitEvent();

    // Without both birth scopes the rig may not travel at all.
    float travelEnd = minZ;
    if (own && opponent) {
        m_firstTargetPosZ = GetTargetPosZ();
        const int32_t depth = opponent->Center().z;
        const float nearEdge =
            static_cast<float>(isASide ? depth - opponent->HalfDepth() : depth + opponent->HalfDepth()) *
            kCentimetre;
        // The rig travels as far as the front can advance. With a start of -50, an own front at 20
        // m and the opponent's near edge at 70 m, the end is -50 + (70 - 20) = 0.
        travelEnd = m_initPosZ + (nearEdge - m_firstTargetPosZ);
    } else {
        XLog::LogError("CameraMoveComponent: the stage layout lacks a birth scope of a side.");
    }
    // Side B advances toward smaller z, so its start is the upper end of the range and its travel
    // end the lower one.
    const float low = isASide ? minZ : travelEnd;
    const float high = isASide ? travelEnd : minZ;
    m_minZ = m_legalMinZ = low;
    m_maxZ = m_legalMaxZ = high;

    if (const auto param = GInterface::GetMyCameraParam(holder)) {
        // The row's minimum offsets widen the range behind the start and its maximum ones beyond
        // the travel end, so they swap ends for side B. With a minimum offset of 5 and a maximum
        // of 3, a range of -50 to 0 becomes -55 to 3 for A, and one of 0 to 50 becomes -3 to 55
        // for B.
        if (isASide) {
            m_legalMinZ = low - param->legalminzoffset();
            m_legalMaxZ = high + param->legalmaxz();
            m_minZ = low - param->minzoffset();
            m_maxZ = high + param->maxzoffset();
        } else {
            m_legalMinZ = low - param->legalmaxz();
            m_legalMaxZ = high + param->legalminzoffset();
            m_minZ = low - param->maxzoffset();
            m_maxZ = high + param->minzoffset();
        }
    }
    m_bOpenAutoMove = PlayerPrefUtils::GetInt(kAutoShotKey) == 0;
}

// The edge that faces the enemy: a centre of 1000 and a half depth of 500 give 15 m for side A and
// 5 m for side B.
float CameraMoveComponent::FrontLineOf(const MapScopeData& scope) const {
    const int32_t depth = scope.Center().z;
    const int32_t half = scope.HalfDepth();
    return static_cast<float>(m_battleSide == LBattleSide::ASide ? depth + half : depth - half) * kCentimetre;
}

// The logic widens the own birth scope as its front advances, so the layout is read anew.
float CameraMoveComponent::GetTargetPosZ() {
    // If the lookup finds nothing, the scope copied last still serves; if there has never been
    // one, the last reading is returned, which starts at 0.
    if (const MapScopeData* own = BirthScopeOf(CameraHolder(), m_battleSide)) {
        m_scopeData = *own;
        m_hasScope = true;
    }
    if (m_hasScope)
        m_preFramePos = FrontLineOf(m_scopeData);
    return m_preFramePos;
}

float CameraMoveComponent::GetCameraZbyTarget(float f, bool bCameraPosZ) const {
    float result = f;
    // With bCameraPosZ set, `f` is already a rig depth and skips the conversion.
    if (!bCameraPosZ) {
        const auto param = GInterface::GetMyCameraParam(CameraHolder());
        const float a = param ? param->caculateparama() : 0;
        const float b = param ? param->caculateparamb() : 0;
        const float c = param ? param->caculateparamc() : 0;
        const float d = std::abs(f);
        // The curve works on the size of the depth, and the sign of the side is put back below.
        // With a, b and c at 0 the rig follows metre for metre: for side A, a start of -50, a
        // first front of 20 and a current one of 30 give -40.
        const float g = c + (d + a * d * d + d * b);
        float t = g - std::abs(m_firstTargetPosZ);
        if (m_battleSide != LBattleSide::ASide)
            t = -t;
        result = m_initPosZ + t;
    }
    if (m_bInitFinish)
        result = std::clamp(result, std::min(m_minZ, m_maxZ), std::max(m_minZ, m_maxZ));
    return result;
}

void CameraMoveComponent::SetCameraPosImmeditately() {
    if (!m_cameraTrans)
        return;
    Engine::Vector3 position = m_cameraTrans->Position();
    position.z = GetCameraZbyTarget(GetTargetPosZ(), false);
    m_cameraTrans->SetPosition(position);
}

void CameraMoveComponent::PauseRigTweens() {
    if (m_cameraTrans)
        Engine::PauseTweensOf(*m_cameraTrans);
}

void CameraMoveComponent::ResetLastOperateime() {
    // Tweens pause before the position is read, so the destination is the place where the rig
    // comes to rest.
    PauseRigTweens();
    if (m_cameraTrans)
        m_destinationPos = m_cameraTrans->Position();
    m_lastOperateTime = CameraHolder().GetBattleTimeMS();
}

void CameraMoveComponent::StopMove() {
    // Only another Init sets this flag again.
    m_canMove = false;
    PauseRigTweens();
}

void CameraMoveComponent::Destroy() {
    PauseRigTweens();
    m_cameraTrans = nullptr;
}

// Only the automatic mode moves the rig from here, and only the chief's notice would start it. Nothing in
// the client sends that notice, so neither step has anything to do.
void CameraMoveComponent::CaculateCamera() {}
void CameraMoveComponent::UpdateLinearMove() {}

void CameraMoveComponent::OnLateUpdate() {
    CaculateCamera();
    UpdateLinearMove();
}

}  // namespace Zorlo
