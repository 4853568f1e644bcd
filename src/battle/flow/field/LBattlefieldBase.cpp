// The battlefield's tables and its frame.
#include "battle/flow/field/LBattlefieldBase.h"

#include <fmt/core.h>

#include "battle/flow/events/FieldEvents.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/solo/SoloMgr.h"
#include "battle/units/objects/LFightObject.h"
#include "battle/units/targets/LBroadPhase.h"
#include "config/proto/BattleEnums.pb.h"
#include "framework/core/log/XLog.h"
#include "script/events/LEventMgr.h"
#include "script/values/LRVRun.h"

namespace Zorlo {

namespace {

// Keeps a battle's objects in two keyed tables, units and particles, and runs them frame by frame.
// AddSceneObject and RemoveObject pick the table through IsParticle and keep two lists of the
// units in step with it: m_sceneUnitsCache for callers, and m_tableOrder, the snapshot that OnRun
// walks. OnRun settles a peer digest, runs the units, then the particles, then the broad phase,
// and stops between these stages once the battle serial has changed. Scripts of a running object
// may add or remove others, so both passes walk a list and not the live table.
constexpr bool IsParticle(Config::ECUnitType unitType) {
    return unitType == Config::UtBullet || unitType == Config::UtEffect;
}

/// An object's last scripts may change the table.
template <class Object>
void DestroyAll(XMap<int32_t, std::shared_ptr<Object>>& table) {
    for (const std::shared_ptr<Object>& object : table.Values()) {
        if (!object->IsDestroyed())
            object->Destroy();
    }
    table.Clear();
}

/// The object, or null if there is none. Its place is freed last, so that what its last scripts make does not
/// take it.
template <class Object>
std::shared_ptr<Object> DestroyAndRemove(XMap<int32_t, std::shared_ptr<Object>>& table, int32_t objectKey) {
    const std::shared_ptr<Object>* entry = table.Find(objectKey);
    if (!entry)
        return nullptr;
    // A copy of the pointer, not a reference into the table: Destroy may run scripts that change
    // the table, and the object must outlive the Remove below.
    std::shared_ptr<Object> object = *entry;
    object->Destroy();
    table.Remove(objectKey);
    return object;
}

}  // namespace

LBattlefieldBase::LBattlefieldBase(LHolder& holder)
    : LScriptObject(holder), m_holder(holder), m_broadPhase(std::make_unique<LBroadPhase>()) {}

// Defined here because the header only declares LBroadPhase, and the unique_ptr needs the complete
// type to delete it.
LBattlefieldBase::~LBattlefieldBase() = default;

void LBattlefieldBase::DoBegin() {
    LScriptObject::DoBegin();
    m_broadPhase->DoBegin();
    ClearSelf();
}

// Undoes DoBegin in reverse: the script base goes last, so that it is still there while the
// objects are destroyed.
void LBattlefieldBase::DoEnd() {
    m_broadPhase->Clear();
    ClearSelf();
    LScriptObject::DoEnd();
}

void LBattlefieldBase::Destroy() {
    ClearSelf();
    m_broadPhase->Clear();
    LScriptObject::Destroy();
}

// Units go before particles, so that a bullet or effect made by a dying unit's last script is
// still destroyed here. The two unit lists are dropped only after those scripts have run.
void LBattlefieldBase::ClearSelf() {
    m_judgeList.clear();
    m_dicSelfJudge.Clear();
    DestroyAll(m_sceneUnits);
    m_sceneUnitsCache.clear();
    m_tableOrder.reset();
    DestroyAll(m_particleObjs);
}

void LBattlefieldBase::OnRun(int32_t deltaTimeMS) {
    const RootHolder& root = m_holder.Root();
    if (!root.IsBattleLogicRunning()) {
        XLog::LogError(fmt::format("battele is not fighting!{}", EnumName(root.location())));
        return;
    }

    // Remembered to notice a change of battle during this frame. If it was 7 and a unit's death
    // leads to battle 8, the rest of this frame is not spent on battle 8's objects.
    const uint32_t battle = root.BattleSerial();
    RefreshUnitList();
    // Holding this pointer keeps the list and its units alive for the whole pass. A unit added
    // meanwhile is not in it, and one removed meanwhile is skipped as destroyed.
    const std::shared_ptr<const UnitList> units = UnitsInTableOrder();
    if (!m_judgeList.empty())
        OnRunJudge(m_holder.GetBattleFrame());

    const SoloMgr& solos = root.SoloMgr();
    for (const std::shared_ptr<LFightObject>& unit : *units) {
        if (!unit->IsDestroyed() && !solos.IsPauseUnit(*unit))
            unit->OnRun(deltaTimeMS);
    }
    // The hot-update layer may answer a deciding death by beginning the next battle.
    if (battle == root.BattleSerial())
        RunParticles(deltaTimeMS);
    // Asked again, since a particle's run can kill a unit just as a unit's run can.
    if (battle == root.BattleSerial())
        m_broadPhase->OnRun(deltaTimeMS);
}

void LBattlefieldBase::RunParticles(int32_t deltaTimeMS) {
    // Takes over last frame's storage to save an allocation. The local list also keeps every
    // particle alive while it runs, even if it is removed from the table.
    ParticleList particles = std::move(m_particlePass);
    for (const auto& [key, particle] : m_particleObjs)
        particles.push_back(particle);

    // One that has left the table meanwhile has also been destroyed.
    const SoloMgr& solos = m_holder.SoloMgr();
    for (const std::shared_ptr<LBaseObject>& particle : particles) {
        if (!particle->IsDestroyed() && !solos.IsPauseParticle(*particle))
            particle->OnRun(deltaTimeMS);
    }
    // Drops the references now, so that removed particles do not linger until the next frame. The
    // capacity survives and is handed back.
    particles.clear();
    m_particlePass = std::move(particles);
}

void LBattlefieldBase::AddSceneObject(LBaseObject& obj) {
    const std::shared_ptr<LBaseObject> object = Shared(obj);
    if (IsParticle(obj.GetUnitType())) {
        m_particleObjs.Add(obj.GetObjectKey(), object);
    } else {
        // Checked before any table is touched, so an object of the wrong class leaves the field
        // unchanged.
        const auto unit = As<LFightObject>(ObjectRef(object));
        if (!unit)
            throw CastError("This cannot be a unit: " + obj.ToString());
        // Comes before the cache, because a duplicate key throws here and must not leave a second
        // entry in the list.
        m_sceneUnits.Add(obj.GetObjectKey(), unit);
        m_sceneUnitsCache.push_back(unit);
        // The cache appends, while the table may put the unit into a place that an earlier removal
        // freed. The two orders can differ until the next RefreshUnitList.
        m_cacheInTableOrder = false;
        ForgetTableOrder();
        // Sent once the unit is in the table and the cache, so that a handler can already find it.
        m_holder.EventMgr().OnEvent_AndClearArgsAtOnce(
            LEventIdEnum::EVENT_GUIDE_UNIT_OUT, nullptr,
            LRVRun{obj.GetUnitId(), static_cast<int32_t>(obj.GetBattleSide())});
    }

    if (m_holder.NeedUIDisplay()) {
        const auto args = BattleEventArgs_AddSceneObject::Take(m_holder);
        args->m_shadowObject = object;
        m_holder.SendEvent(args);
    }
}

void LBattlefieldBase::RemoveObject(Config::ECUnitType unitType, int32_t objectKey) {
    if (IsParticle(unitType)) {
        DestroyAndRemove(m_particleObjs, objectKey);
    } else if (const std::shared_ptr<LFightObject> unit = DestroyAndRemove(m_sceneUnits, objectKey)) {
        // Erasing keeps the order of the others, so m_cacheInTableOrder needs no change here.
        std::erase(m_sceneUnitsCache, unit);
        ForgetTableOrder();
    }

    if (m_holder.NeedUIDisplay()) {
        const auto args = BattleEventArgs_RemoveObject::Take(m_holder);
        args->m_objectKey = objectKey;
        m_holder.SendEvent(args);
    }
}

std::shared_ptr<LFightObject> LBattlefieldBase::GetObjectByKey(int32_t objectKey) const {
    const std::shared_ptr<LFightObject>* unit = m_sceneUnits.Find(objectKey);
    return unit ? *unit : nullptr;
}

bool LBattlefieldBase::Contains(const LBaseObject& obj) const {
    const int32_t key = obj.GetObjectKey();
    return IsParticle(obj.GetUnitType()) ? m_particleObjs.ContainsKey(key) : m_sceneUnits.ContainsKey(key);
}

// The result refers to the live cache, which additions and removals change; copy it before running
// anything that may do either. Without `forceLatest`, units added since the last refresh stand at
// the end.
const IBattlefieldShadow::UnitList& LBattlefieldBase::GetAllSceneUnits(bool forceLatest) {
    if (forceLatest)
        RefreshUnitList();
    return m_sceneUnitsCache;
}

/// The list always has the table's units. Only an addition can put them in another order.
void LBattlefieldBase::RefreshUnitList() {
    // The exchange marks the cache as ordered and tells whether it was. The assignment copies the
    // elements, so later edits of the cache do not reach the shared snapshot.
    if (!std::exchange(m_cacheInTableOrder, true))
        m_sceneUnitsCache = *UnitsInTableOrder();
}

std::shared_ptr<const IBattlefieldShadow::UnitList> LBattlefieldBase::UnitsInTableOrder() {
    if (!m_tableOrder)
        m_tableOrder = std::make_shared<UnitList>();
    // An empty list means "rebuild". With no units this repeats on each call, at no cost.
    if (m_tableOrder->empty()) {
        m_tableOrder->reserve(static_cast<size_t>(m_sceneUnits.Count()));
        for (const auto& [key, unit] : m_sceneUnits)
            m_tableOrder->push_back(unit);
    }
    return m_tableOrder;
}

// A walk over the list from before keeps it as it was.
void LBattlefieldBase::ForgetTableOrder() {
    // A count of one means that only this member holds the list, so it can be emptied in place.
    // During OnRun the count is higher, and the member lets go instead, leaving the walker its
    // list.
    if (m_tableOrder.use_count() == 1)
        m_tableOrder->clear();
    else
        m_tableOrder.reset();
}

void LBattlefieldBase::ClearBulletAndEffect() {
    // The bullet type serves for effects too, since RemoveObject uses it only to pick the particle
    // table.
    for (const int32_t key : m_particleObjs.Keys())
        RemoveObject(Config::UtBullet, key);
}

void LBattlefieldBase::DestroyLoseFlag(LBattleSide loseSide) {
    for (const std::shared_ptr<LFightObject>& unit : m_sceneUnits.Values()) {
        const LObjectType type = unit->GetObjectType();
        const bool fights = type == LObjectType::TYPE_HERO || type == LObjectType::TYPE_MONSTER;
        if (fights && !unit->IsDeath() && unit->GetBattleSide() == loseSide)
            unit->DoDeath(true);
    }
    // Collected after the units' deaths, so bullets that those deaths released are included.
    for (const std::shared_ptr<LBaseObject>& particle : m_particleObjs.Values()) {
        auto* const bullet = As<LFightObject>(particle.get());
        if (bullet && !bullet->IsDestroyed() && bullet->GetBattleSide() == loseSide)
            bullet->DoDeath(true);
    }
}

void LBattlefieldBase::RegisterCollider(LFightObject& fightObj) { m_broadPhase->RegisterObject(fightObj); }

void LBattlefieldBase::UnregisterCollider(LFightObject& fightObj) {
    m_broadPhase->UnregisterObject(fightObj);
}

}  // namespace Zorlo
