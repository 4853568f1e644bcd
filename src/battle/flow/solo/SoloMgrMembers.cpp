// Who takes part in a solo, and which clock each of them runs on.
#include <algorithm>

#include "battle/flow/holders/LHolder.h"
#include "battle/flow/parts/IUIHolder.h"
#include "battle/flow/solo/SoloMgr.h"
#include "config/proto/BattleEnums.pb.h"
#include "script/ILScriptLco.h"
#include "script/ILScriptMgr.h"
#include "script/LScriptObject.h"

namespace Zorlo {

namespace {

// The strict flag stays beside the solo flag on purpose: GetTimerMgr answers the solo's logic
// clock for this axis because it tests SoloStrict first, while NormalTimerMgr looks only at
// StrictAxis. So a script on this axis falls back to the battle's logic clock once its solo is no
// longer the running one.
constexpr TimeAxis kPerformerAxis = TimeAxis::StrictAxis | TimeAxis::SoloStrict;

bool IsParticle(Config::ECUnitType unitType) {
    return unitType == Config::UtBullet || unitType == Config::UtEffect;
}

// Members are told apart by address, not by key.
bool Contains(const SoloItem::Objects& objects, const LScriptObject& obj) {
    return std::ranges::any_of(objects, [&](const auto& member) { return member.get() == &obj; });
}

std::vector<int32_t> KeysOf(const SoloItem::Objects& objects) {
    std::vector<int32_t> keys(objects.size());
    std::ranges::transform(objects, keys.begin(), &LScriptObject::GetObjectKey);
    return keys;
}

}  // namespace

// The version alone is not enough: a script that carries the running solo's version but has
// neither solo flag on its axis counts as an ordinary one, and waits.
bool SoloMgr::IsSoloScript(const ILScript* script) const {
    return script && IsActive() && script->soloVersion() == m_curSolo->version &&
           HasAnyFlag(script->timeAxis(), TimeAxis::SoloStrict | TimeAxis::SoloLazy);
}

void SoloMgr::TryAddObject(const ILScript* script, std::shared_ptr<LScriptObject> baseObj,
                           Config::ECUnitType unitType) {
    if (SoloItem* item = baseObj ? SoloOf(script) : nullptr)
        AddObjToSoloItem(*item, std::move(baseObj), unitType);
}

/// The running solo or a waiting one.
SoloItem* SoloMgr::SoloOf(const ILScript* script) const {
    // A script of the running solo must pass the axis test too; a waiting solo is matched further
    // down by version alone.
    if (IsSoloScript(script))
        return m_curSolo.get();
    // With solo 5 running, a script of version 4 is turned away here, and one of version 6 is
    // looked for in the queue. A script of version 5 without a solo flag gets as far as the
    // search, which finds nothing unless a waiting solo has that version.
    if (!script || !IsActive() || script->soloVersion() < m_curSolo->version)
        return nullptr;
    const auto waiting = std::ranges::find(m_soloItems, script->soloVersion(), &SoloItem::version);
    return waiting == m_soloItems.end() ? nullptr : waiting->get();
}

void SoloMgr::AddObjToSoloItem(SoloItem& item, std::shared_ptr<LScriptObject> baseObj,
                               Config::ECUnitType unitType) {
    // The key is read first, because the move below leaves baseObj empty.
    const int32_t key = baseObj->GetObjectKey();
    (IsParticle(unitType) ? item.ParticleObjs : item.UnitObjs).push_back(std::move(baseObj));
    // The last argument tells the view whether the object belongs to the running solo or to one
    // that still waits.
    if (IBattleClientMgr* views = m_root.LogicHolder().BattleClientShadow())
        views->AddSoloObjToShow(key, unitType != Config::UtEffect, &item == m_curSolo.get());
}

// Unlike objects, scripts are recorded for the running solo only. IsSoloScript is false while none
// runs, so m_curSolo is not null inside the branch.
void SoloMgr::TryAddScript(const ILScript& script) {
    if (IsSoloScript(&script))
        m_curSolo->ScriptKeys.push_back(script.GetScriptKey());
}

// What gets recorded here is what IsPauseTask looks up: a task whose key is missing from LcoKeys
// waits as long as the solo runs.
void SoloMgr::TryAddTask(const ILScriptLco& lco) {
    if (IsSoloScript(&lco.script()))
        m_curSolo->LcoKeys.push_back(lco.GetLcoKey());
}

int32_t SoloMgr::GetCurSoloFightObjKey() const {
    return IsActive() ? m_curSolo->MasterObj->GetObjectKey() : 0;
}

std::optional<std::vector<int32_t>> SoloMgr::GetUnitObjKeyList() const {
    // A running solo without units gives an empty list, which is not the same answer as nullopt.
    return IsActive() ? std::optional(KeysOf(m_curSolo->UnitObjs)) : std::nullopt;
}

std::optional<std::vector<int32_t>> SoloMgr::GetParticleObjsKeyList() const {
    return IsActive() ? std::optional(KeysOf(m_curSolo->ParticleObjs)) : std::nullopt;
}

// This and IsSoloParticle read m_curSolo unchecked, so callers have to ask IsActive first, as the
// IsPause methods and GetTimeAxis do.
bool SoloMgr::IsSoloUnit(const LScriptObject& obj) const { return Contains(m_curSolo->UnitObjs, obj); }
bool SoloMgr::IsSoloParticle(const LScriptObject& obj) const {
    return Contains(m_curSolo->ParticleObjs, obj);
}

bool SoloMgr::IsPauseTask(int32_t lcoKey) const {
    return IsActive() && std::ranges::find(m_curSolo->LcoKeys, lcoKey) == m_curSolo->LcoKeys.end();
}

ITimerMgr* SoloMgr::GetTimerMgr(TimeAxis timeAxis) const {
    // This overload goes by the flags alone and does not ask whether a solo runs.
    if (HasFlags(timeAxis, TimeAxis::SoloStrict))
        return &SoloLogicTimerMgr();
    return HasFlags(timeAxis, TimeAxis::SoloLazy) ? SoloUITimerMgr() : NormalTimerMgr(timeAxis);
}

ITimerMgr* SoloMgr::GetTimerMgr(const ILScript* script) const {
    // Either solo flag leads to the logic clock here, so a script on SoloLazy does not get the
    // view's solo clock that the overload above would choose.
    if (IsSoloScript(script))
        return &SoloLogicTimerMgr();
    return script ? NormalTimerMgr(script->timeAxis()) : nullptr;
}

ITimerMgr* SoloMgr::GetTimerMgr(int32_t scriptKey) const {
    return GetTimerMgr(m_root.LogicHolder().ScriptMgr().GetScript(scriptKey).get());
}

// Solo flags are ignored here; only the strict and lazy ones count.
ITimerMgr* SoloMgr::NormalTimerMgr(TimeAxis timeAxis) const {
    if (HasFlags(timeAxis, TimeAxis::StrictAxis))
        return &m_root.LogicHolder().timerMgr();
    const IUIHolder* view = m_root.ClientHolder();
    return view && HasFlags(timeAxis, TimeAxis::LazyAxis) ? &view->timerMgr() : nullptr;
}

TimeAxis SoloMgr::GetTimeAxis(const LScriptObject* baseObj) const {
    // A performer that has died is still in UnitObjs, but new work for it goes to the ordinary
    // axis.
    if (baseObj && IsActive() && !baseObj->IsDeath() && IsSoloUnit(*baseObj))
        return kPerformerAxis;
    return m_root.inPreparation() ? TimeAxis::LazyAxis : TimeAxis::StrictAxis;
}

// A performer's view waits with the solo's other views. Among the logic's timers its timer would take a key
// and a place, and so change their order in a displayed battle.
TimeAxis SoloMgr::GetTimeAxis(const IUIBaseObject* view) const {
    if (!view || view->IsDestroyed() || !IsActive())
        return TimeAxis::LazyAxis;
    // The view of a bullet or an effect takes part whoever created it, while a unit's view needs
    // its key in the running solo.
    const bool takesPart = IsParticle(view->GetUnitType()) || m_curSolo->ContainsUnit(view->GetObjectKey());
    return takesPart ? TimeAxis::LazyAxis | TimeAxis::SoloLazy : TimeAxis::LazyAxis;
}

}  // namespace Zorlo
