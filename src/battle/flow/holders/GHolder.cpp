/*
 * Gives battle code one place from which to reach the shared parts of its battle. Most getters go
 * through Root, so the logic's and the view's holder get the same object from them. The trigger
 * engine and the event router are instead held here, shared between the two holders. Timers and
 * times are looked up on the holder's own clock, the logic holder's or a solo clock, depending on
 * the method.
 */
#include "battle/flow/holders/GHolder.h"

#include "battle/flow/agency/LServerAgency.h"
#include "battle/flow/field/LBattleServerMgr.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/flow/holders/PubWidget.h"
#include "battle/flow/parts/HolderParts.h"
#include "battle/flow/parts/ITriggerMgr.h"
#include "battle/flow/solo/SoloMgr.h"
#include "battle/flow/stage/LBattleStage.h"
#include "framework/core/facades/GameConst.h"
#include "script/events/LEventMgr.h"

namespace Zorlo {

// Parts made here receive *this before the derived holder is constructed. Their constructors may
// keep the reference but must not call timerMgr or ToString, which are still pure virtual.
GHolder::GHolder(HolderType holderType, RootHolder& root, const GHolder* uiHolder)
    : HolderDispatcher(root), m_holderType(holderType) {
    m_triggerMgr = uiHolder ? uiHolder->m_triggerMgr : HolderParts::Make(&HolderParts::triggerMgr, *this);
    m_eventMgr = uiHolder ? uiHolder->m_eventMgr : std::make_shared<LEventMgr>(*this);
}

// The trigger engine may be absent, so the list can contain a null.
void GHolder::DoBegin() { BeginWidgets({TriggerMgr(), &EventMgr()}); }

void GHolder::DoEnd() {
    GameConst::Current().IsStartPvpJudge = true;
    EndWidgets({TriggerMgr(), &EventMgr()});
}

IBattlefieldShadow& GHolder::BattleServerShadow() const { return Root().LogicHolder().BattleServerMgr(); }
ILScriptMgr& GHolder::ScriptMgrShadow() const { return Root().LogicHolder().ScriptMgr(); }

PlayerData& GHolder::RolePlayer() const { return Root().Pub().RolePlayer(); }
// The return type is looked up outside the class, so it needs no Zorlo:: here; in the header the
// method of the same name would hide it.
HardCode& GHolder::HardCode() const { return Root().Pub().HardCode(); }
StageInfo& GHolder::StageInfo() const { return Root().Pub().StageInfo(); }
MapDataMgr& GHolder::MapDataMgr() const { return Root().Pub().MapDataMgr(); }
ILoadingMgr* GHolder::LoadingMgr() const { return Root().Pub().LoadingMgr(); }
IBattleStageShadow& GHolder::MapStageShadow() const { return Root().Core().BattleStage(); }
IServerAgency& GHolder::ServerAgencyShadow() const { return Root().ServerAgency(); }
GlobalKeyGen& GHolder::keyGen() const { return Root().Core().KeyGen(); }

void GHolder::UnregisterTimer(int32_t timerKey, bool checkSoloTime) {
    // The holder's own clock comes first, and the solo clock is tried only if the key was not
    // found there.
    if (timerMgr().UnregisterTimer(timerKey) || !checkSoloTime)
        return;
    const TimeAxis soloAxis =
        m_holderType == HolderType::LogicHolder ? TimeAxis::SoloStrict : TimeAxis::SoloLazy;
    // Without a solo clock for this axis the call ends quietly, and the key stays unfound.
    if (ITimerMgr* soloTimers = Root().SoloMgr().GetTimerMgr(soloAxis))
        soloTimers->UnregisterTimer(timerKey);
}

int32_t GHolder::GetBattleFrame() const { return Root().LogicHolder().NowFrame(); }
int32_t GHolder::GetBattleTimeMS() const { return Root().LogicHolder().NowTimeMS(); }
int32_t GHolder::GetBattleNowSecond() const { return Root().LogicHolder().NowSecond(); }
int32_t GHolder::GetBattleIntervalMS() const { return Root().LogicHolder().SyncIntervalMS(); }

int32_t GHolder::NowTimeMS(TimeAxis timeAxis) const {
    if (const ITimerMgr* clock = Root().SoloMgr().GetTimerMgr(timeAxis))
        return clock->NowTimeMS();
    // Either flag is enough for this fallback, which lets lazy time be read while SoloMgr has no
    // clock for it. Other axes go on to the throw.
    if (HasAnyFlag(timeAxis, TimeAxis::LazyAxis | TimeAxis::SoloLazy))
        return Root().LogicHolder().LazyTime().timeMS;
    throw NullError("The time axis " + EnumName(timeAxis) + " has no clock.");
}

bool GHolder::IsSoloActive() const { return Root().SoloMgr().IsActive(); }

TimeAxis GHolder::GetTimeAxis(const LScriptObject* baseObj) const {
    return Root().SoloMgr().GetTimeAxis(baseObj);
}

}  // namespace Zorlo
