/*
 * Stretches a side's birth rectangle toward the enemy as its foremost unit advances, and tells
 * whether a position lies inside it. DoBegin must come first, since it finds the rectangle in the
 * layout and measures its limits. ResetFront and OnDead then lead to RefreshBirthScopeSmooth,
 * which stores the new front line and starts a glide. OnRun drives that glide, and each step ends
 * in RefreshBirthScope, which rewrites the layout's record. Differences along z are multiplied by
 * Forward, so the same formulas serve both directions.
 */
#include "battle/flow/field/LBirthPlace.h"

#include "battle/flow/GInterface.h"
#include "battle/flow/LBattleUtils.h"
#include "battle/flow/field/LBattleServerMgr.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/layout/MapDataMgr.h"
#include "battle/units/movement/LLinearTween.h"
#include "battle/units/objects/LFightObject.h"
#include "battle/units/objects/LObjFrontActionType.h"
#include "math/MathX.h"
#include "pathfinding/navmesh/NavMeshMgr.h"

namespace Zorlo {

namespace {

/// What a zone always leaves free before the far edge of the enemy's.
constexpr int32_t kEnemyMargin = 750;
constexpr int32_t kGlideTimeConstantId = 115;
constexpr size_t kRectCenterZ = 1;
constexpr size_t kRectDepth = 3;

// Null if the layout has no such zone. Otherwise the pointer must lie inside m_lisScope, because
// DoBegin subtracts the start of that list from it.
const MapScopeData* FindZone(const LHolder& holder, LBattleSide battleSide) {
    return holder.MapDataMgr().GetCurMapData().GetMapScopeData(MapScopeData::TYPE_BIRTH, battleSide,
                                                               MapData::kAnyIndex);
}

constexpr bool IsWithin(int32_t value, int32_t center, int32_t reach) {
    return value >= center - reach && value <= center + reach;
}

}  // namespace

LBirthPlace::LBirthPlace(LHolder& holder, LBattleSide battleSide)
    : m_holder(holder), m_battleSide(battleSide) {}

// Defined here because the header only declares LLinearTween, and a unique_ptr can't delete an
// incomplete type.
LBirthPlace::~LBirthPlace() = default;

bool LBirthPlace::IsInLayout(const LHolder& holder) {
    return FindZone(holder, LBattleSide::ASide) && FindZone(holder, LBattleSide::BSide);
}

void LBirthPlace::DoBegin() {
    const MapScopeData* own = FindZone(m_holder, m_battleSide);
    const MapScopeData* enemy = FindZone(m_holder, LBattleUtils::GetOpponentSide(m_battleSide));
    if (!own || !enemy)
        throw NullError("The stage's layout lacks a side's birth scope.");

    m_scopeIndex = static_cast<size_t>(own - m_holder.MapDataMgr().GetCurMapData().m_lisScope.data());
    // Copied out now, because RefreshBirthScope later overwrites the rectangle from which both
    // edges come.
    m_initBackZ = own->Center().z - Forward() * own->HalfDepth();
    m_initFrontZ = own->Center().z + Forward() * own->HalfDepth();
    m_forefrontZ = m_initBackZ;

    // With Forward 1, a back edge at 0 and an enemy zone centred on 9000 with half depth 1000, the
    // far edge is 10000. The zone may then grow to 9250 and skills may reach the full 10000.
    const int32_t farEdgeZ = enemy->Center().z + Forward() * enemy->HalfDepth();
    m_farthestZ = farEdgeZ - Forward() * kEnemyMargin;
    m_farthestZSize = MathX::Abs(m_farthestZ - m_initBackZ);
    m_skillFarthesetZSize = MathX::Abs(farEdgeZ - m_initBackZ);
}

void LBirthPlace::Destroy() {
    // From here on Scope throws, until DoBegin sets the index again.
    m_scopeIndex.reset();
    m_ffObj.reset();
    if (m_ltwSmoothMove)
        m_ltwSmoothMove->Destroy();
}

void LBirthPlace::OnRun(int32_t deltaTimeMS) {
    if (m_ltwSmoothMove)
        m_ltwSmoothMove->OnRun(deltaTimeMS);
}

MapScopeData& LBirthPlace::Scope() const {
    if (!m_scopeIndex)
        throw NullError("The birth place has no rectangle.");
    return m_holder.MapDataMgr().GetCurMapData().m_lisScope.at(*m_scopeIndex);
}

bool LBirthPlace::InBirthScope(XVector3 pos) const {
    return Scope().Contains(pos) && NavMeshMgr::CheckMesh(pos);
}

bool LBirthPlace::InSkillScope(XVector3 pos, int32_t skillDist) const {
    const MapScopeData& zone = Scope();
    const int32_t depth = zone.m_rect.at(kRectDepth);
    // The extension is added at the front only: the centre moves by half of it and the reach grows
    // by the other half. A zone from 0 to 2000 with a skillDist of 3000 gets centre 2500 and reach
    // 2500, so it covers 0 to 5000. Near the far edge the extension is cut to what is left.
    const int32_t extension = std::min(skillDist, m_skillFarthesetZSize - depth);
    const int32_t centerZ = zone.Center().z + Forward() * (extension / 2);
    return IsWithin(pos.z, centerZ, (depth + extension) / 2) &&
           IsWithin(pos.x, zone.Center().x, zone.HalfWidth());
}

void LBirthPlace::ResetFront(LFightObject& targetObj, LObjFrontActionType actionType) {
    if (actionType == LObjFrontActionType::ONDEAD)
        OnDead(targetObj);
    else if (targetObj.GetObjectType() != LObjectType::TYPE_CHIEF)
        RefreshBirthScopeSmooth(targetObj.GetPosition().z, false, &targetObj);
}

void LBirthPlace::OnDead(const LFightObject& deadObj) {
    // The death of a unit further back doesn't change the front line.
    if (&deadObj != m_ffObj.get())
        return;
    const std::shared_ptr<LFightObject> next = GetFrontObject(&deadObj);
    // With no unit left the line falls back to the back edge, for which DepthUpTo yields the
    // initial depth.
    RefreshBirthScopeSmooth(next ? next->GetPosition().z : m_initBackZ, true, next.get());
}

std::shared_ptr<LFightObject> LBirthPlace::GetFrontObject(const LFightObject* deadObj) const {
    std::shared_ptr<LFightObject> front;
    for (const std::shared_ptr<LFightObject>& unit : m_holder.BattleServerMgr().GetAllSceneUnits(false)) {
        const bool counts = unit.get() != deadObj && !unit->IsDeath() && unit->IsBattleSide(m_battleSide) &&
                            unit->GetObjectType() != LObjectType::TYPE_CHIEF;
        // The comparison is strict, so of two units at the same z the earlier in the list stays.
        if (counts && (!front || IsFrontThan(unit->GetPosition().z, front->GetPosition().z)))
            front = unit;
    }
    return front;
}

bool LBirthPlace::IsFrontThan(int32_t z1, int32_t z2) const { return Forward() > 0 ? z1 > z2 : z1 < z2; }

bool LBirthPlace::RefresForefrontZ(int32_t nPosZ, LFightObject* ffObj) {
    // The unit is replaced even if the line stays, as when the next in front stands at the same z
    // as the dead one.
    m_ffObj = Shared(ffObj);
    return std::exchange(m_forefrontZ, nPosZ) != nPosZ;
}

void LBirthPlace::RefreshBirthScopeSmooth(int32_t nPosZ, bool bDead, LFightObject* ffObj) {
    // A living unit can only push the line forward; a death skips this test, so the line may
    // retreat.
    if (!bDead && !IsFrontThan(nPosZ, m_forefrontZ))
        return;
    if (!RefresForefrontZ(nPosZ, ffObj))
        return;

    const int32_t edgeZ = m_initBackZ + Forward() * DepthUpTo(nPosZ);
    const int32_t glideMS = GInterface::GetConstant(kGlideTimeConstantId);
    // This also keeps the division in the glide from dividing by zero.
    if (glideMS <= 0)
        return RefreshBirthScope(edgeZ);
    if (!m_ltwSmoothMove)
        m_ltwSmoothMove = std::make_unique<LLinearTween>(m_holder);
    // The tween counts the time and not the way, since its speed is a whole number of units a millisecond.
    m_ltwSmoothMove->Start(0, glideMS, 1, 0, [this, fromZ = FrontEdgeZ(), edgeZ, glideMS](int32_t pastMS) {
        // Multiplying first keeps the precision, and 64 bits keep the product from overflowing.
        // From 2000 to 5000 in 600 ms, 200 ms give 2000 + 3000 * 200 / 600 = 3000.
        OnRefreshBirthScope(fromZ + static_cast<int32_t>((int64_t{edgeZ} - fromZ) * pastMS / glideMS));
    });
}

void LBirthPlace::OnRefreshBirthScope(int32_t zz) { RefreshBirthScope(zz); }

void LBirthPlace::RefreshBirthScope(int32_t zz) {
    std::vector<int32_t>& rect = Scope().m_rect;
    const int32_t depth = DepthUpTo(zz);
    rect.at(kRectDepth) = depth;
    // Centre and depth change together so that the back edge stays put: with Forward -1, a back
    // edge at 10000 and depth 4000, the centre is 8000.
    rect.at(kRectCenterZ) = m_initBackZ + Forward() * (depth / 2);
}

int32_t LBirthPlace::FrontEdgeZ() const { return m_initBackZ + Forward() * Scope().m_rect.at(kRectDepth); }

/// A zone never gets smaller than it began.
int32_t LBirthPlace::DepthUpTo(int32_t zz) const {
    const int32_t initialDepth = Forward() * (m_initFrontZ - m_initBackZ);
    // With a back edge at 0, initial depth 2000 and limit 9250, a zz of 1500 gives 2000, 5000
    // gives 5000 and 9800 gives 9250.
    return std::max(initialDepth, std::min(Forward() * (zz - m_initBackZ), m_farthestZSize));
}

}  // namespace Zorlo
