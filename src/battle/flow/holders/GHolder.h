/// The base of a battle's two holders, the logic's and the view's. Battle code is given a holder, and reaches
/// its battle's records, services, pools and clocks through it.
#pragma once

#include "battle/flow/holders/HolderDispatcher.h"

namespace Zorlo {

class GlobalKeyGen;
class HardCode;
class IBattlefieldShadow;
class IBattleStageShadow;
class ILoadingMgr;
class ILScriptMgr;
class IServerAgency;
class ITriggerMgr;
class LEventMgr;
class LScriptObject;
class MapDataMgr;
class StageInfo;
struct PlayerData;

ZORLO_ENUM(HolderType, LogicHolder = 0, UIHolder = 1);

class GHolder : public HolderDispatcher, public IPoolHolder, public IHolderWidget {
public:
    ~GHolder() override = default;

    HolderType holderType() const { return m_holderType; }
    virtual std::string ToString() const = 0;
    /// The battle's clock for the logic holder, the view's for the view holder.
    virtual ITimerMgr& timerMgr() const = 0;

    void DoBegin() override;
    void DoEnd() override;
    virtual void Pause() {}
    virtual void Resume() {}
    virtual void OnSoloBegin() {}
    virtual void OnSoloEnd() {}
    virtual void Destroy() {}

    // What both holders of a battle share. One that is handed out as a pointer may be absent: see
    // HolderParts.

    ITriggerMgr* TriggerMgr() const { return m_triggerMgr.get(); }
    LEventMgr& EventMgr() const { return *m_eventMgr; }
    IBattlefieldShadow& BattleServerShadow() const;
    ILScriptMgr& ScriptMgrShadow() const;

    XLogInAbstract& Logger() const override { return Root().Logger(); }
    PlayerData& RolePlayer() const;
    Zorlo::HardCode& HardCode() const;
    Zorlo::StageInfo& StageInfo() const;
    Zorlo::MapDataMgr& MapDataMgr() const;
    ILoadingMgr* LoadingMgr() const;
    PoolWidget& Pool() const { return Root().Pool(); }
    XObjectPool& ObjectPool() const override { return Root().ObjectPool(); }
    IBattleStageShadow& MapStageShadow() const;
    IServerAgency& ServerAgencyShadow() const;
    GlobalKeyGen& keyGen() const;

    // This holder's own clock.

    int32_t NowFrame() const { return timerMgr().NowFrame(); }
    int32_t NowTimeMS() const override { return timerMgr().NowTimeMS(); }
    int32_t NowSecond() const { return timerMgr().NowSecond(); }
    int32_t AlongTimeMS() const { return timerMgr().AlongTimeMS(); }
    int32_t SyncIntervalMS() const { return timerMgr().SyncIntervalMS(); }
    /// A timer that this holder's clock does not have is looked for, if `checkSoloTime`, on its solo clock.
    void UnregisterTimer(int32_t timerKey, bool checkSoloTime);

    // The logic holder's clock, which stands still during a solo.

    int32_t GetBattleFrame() const;
    int32_t GetBattleTimeMS() const;
    int32_t GetBattleNowSecond() const;
    int32_t GetBattleIntervalMS() const;

    /// The time on that axis's clock. RootAxis alone has none, and throws NullError.
    int32_t NowTimeMS(TimeAxis timeAxis) const;
    bool IsSoloActive() const;
    TimeAxis GetTimeAxis(const LScriptObject* baseObj) const;

protected:
    /// Takes the trigger engine and the event router of `uiHolder`, if there is one, or else makes its own.
    GHolder(HolderType holderType, RootHolder& root, const GHolder* uiHolder);

private:
    const HolderType m_holderType;
    std::shared_ptr<ITriggerMgr> m_triggerMgr;
    std::shared_ptr<LEventMgr> m_eventMgr;
};

}  // namespace Zorlo
