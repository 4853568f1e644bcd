/// One battle instance. Everything that belongs to a battle is reached through it, and it is reused from one
/// battle to the next: DoBegin and DoEnd bracket each. Its hub carries the battle's view events, and the
/// script events that no object raises.
///
/// Key 0 is the displayed battle, the only one with a view and with network messages.
#pragma once

#include <memory>
#include <vector>

#include "battle/flow/BattleExitReason.h"
#include "battle/flow/BattleMode.h"
#include "battle/flow/PlayerState.h"
#include "battle/flow/SceneType.h"
#include "battle/flow/timers/ITimerMgr.h"
#include "framework/core/events/XEventDispatcher.h"
#include "framework/core/pools/IPoolHolder.h"
#include "framework/core/pools/XSafePool.h"

namespace ZProto {
class PvpFrameRes;
enum BattleEndReason : int;
enum BattleEndType : int;
}  // namespace ZProto

namespace Zorlo {

class AnyMessage;
class CmdCallback;
class HolderProtos;
class IUIHolder;
class LHolder;
class LLocalServer;
class LogicCoreWidget;
class LServerAgency;
class PoolWidget;
class PubWidget;
class SoloMgr;
struct CPushBeginWar;

class RootHolder final : public XEventDispatcher,
                         public IPoolRoot,
                         public std::enable_shared_from_this<RootHolder> {
public:
    static constexpr int32_t kDisplayedKey = 0;
    /// The logic runs inside OnRun, on the main thread.
    static constexpr bool useMultiThread = false;

    explicit RootHolder(int32_t holderKey);
    /// Ends a battle that is still open.
    ~RootHolder() override;

    int32_t HolderKey() const { return m_holderKey; }
    void UpdateHolderKey(int32_t holderKey) { m_holderKey = holderKey; }
    bool IsDefaultHolder() const { return m_holderKey == kDisplayedKey; }
    /// Battle code raises view events only when this is true.
    bool NeedUIDisplay() const { return IsDefaultHolder(); }

    // The parts. Only the view holder may be absent: see HolderParts.

    XLogInAbstract& Logger() const override { return *m_logger; }
    XObjectPool& ObjectPool() const override;
    Zorlo::SoloMgr& SoloMgr() const { return *m_soloMgr; }
    IUIHolder* ClientHolder() const { return m_clientHolder.get(); }
    /// Tells those that outlive the battle whether its view holder is still there.
    std::weak_ptr<IUIHolder> ClientHolderLife() const { return m_clientHolder; }
    LHolder& LogicHolder() const { return *m_logicHolder; }
    LogicCoreWidget& Core() const { return *m_core; }
    PubWidget& Pub() const { return *m_pub; }
    PoolWidget& Pool() const { return *m_pool; }
    XSafePool<ZProto::PvpFrameRes>& PvpFrameResPool() const { return *m_pvpFrameResPool; }
    LLocalServer& LocalServer() const { return *m_localServer; }
    LServerAgency& ServerAgency() const { return *m_serverAgency; }
    /// From that pool, to which the agency returns it.
    std::shared_ptr<ZProto::PvpFrameRes> TakeFrameMessage(int32_t frameNo) const;

    // A battle's life. The three that end it wait, when called inside one of this holder's frames, until
    // that frame is over.

    /// May be called from inside a step, by what the step calls outside: the new battle begins at once, and
    /// the step spares it the rest of its work (each part that calls outside looks for that). The new battle
    /// is another, and may be started and run there.
    void DoBegin();
    /// False, with a line in the log, when the record is refused. A logic-only battle has run to its end when
    /// this returns. Refused while this very battle steps.
    bool StartBattle(const std::shared_ptr<CPushBeginWar>& res);
    /// Runs a deployed logic-only battle to its end, as fast as it can, as one step. False, with the reason
    /// in the core's BattleResult, unless that gave a result record.
    bool QuickEnd();
    /// The battle is decided, with that result for the local player. Only the first call counts. Called from
    /// outside, it is a step of its own.
    void NotifyBattleResult(ZProto::BattleEndType result, ZProto::BattleEndReason reason);
    void DoEnd();
    void ExitBattleScene(BattleExitReason reason, SceneType toScene);
    void Destroy() override;

    // Messages. Only the displayed holder's handlers are ever called; those that its parts registered when
    // they were constructed come back with the first battle after a logout.

    static int32_t GetProtoId(const AnyMessage& message);

    /// T is a generated message class.
    template <class T>
    void RegisterProto(const Delegate<void(int32_t, const std::shared_ptr<T>&)>& callback) {
        RegisterProto(T::descriptor()->full_name(), callback);
    }

    template <class T>
    void UnregisterProto(const Delegate<void(int32_t, const std::shared_ptr<T>&)>& callback) {
        UnregisterProto(T::descriptor()->full_name(), callback);
    }

    /// By the full name of the message's class.
    void RegisterProto(std::string_view messageName, const CmdCallback& callback);
    void UnregisterProto(std::string_view messageName, const CmdCallback& callback);

    // The state and the mode.

    PlayerState location() const { return m_location; }
    void SetLocation(PlayerState location) { m_location = location; }
    bool inPreparation() const { return m_location < PlayerState::InBattle; }
    bool IsBattleLogicRunning() const { return m_location > PlayerState::PrepareBattle; }
    bool IsRecBattleReport() const { return m_location > PlayerState::BattleSendReport; }

    BattleMode syncMode() const { return m_syncMode; }
    void SetSyncMode(BattleMode syncMode) { m_syncMode = syncMode; }
    bool IsClientReplay() const { return HasFlags(m_syncMode, BattleMode::ClientReplay); }
    bool IsRefight() const { return HasFlags(m_syncMode, BattleMode::Refight); }
    bool IsFullReplay() const { return IsClientReplay() && !IsRefight(); }
    /// The hot-update layer reports such a battle, and shows its result.
    bool IsCampaign() const {
        return HasFlags(m_syncMode, BattleMode::ClientBattle) &&
               !HasFlags(m_syncMode, BattleMode::GuideBattle);
    }

    /// Holds up the view and the logic alike.
    void Pause();
    void Resume();
    bool InPausing() const { return m_bPause; }

    /// The most logic frames that run in one rendered frame. It falls back to 1 once the battle has caught
    /// up.
    int32_t frameSpeedTimes() const { return m_frameSpeedTimes; }
    void UpdateFrameSpeedTime(int32_t speedTime);

    // Frames. Each of these is a step: while it runs the battle is stepping, and none of them may be called
    // again from inside for the same battle (std::logic_error).

    /// One rendered frame: the view's clock, then DoLogicFrame. Always true.
    bool OnRun(int32_t deltaTimes);
    /// A rendered frame's logic: the granted logic frames, or what runs between them.
    void DoLogicFrame(int32_t deltaTimes);
    /// Lets the agency take its messages, and then acts on `location`, the state before them. False when a
    /// logic frame could have run and none was granted.
    bool OnRunBattle(int32_t deltaTimes, PlayerState location);
    /// Runs one 100 ms frame, granted or not.
    void RunLogicFrame();
    /// Runs `body` as a step of this battle; `operation` names it when it is refused.
    void RunAsStep(std::string_view operation, const Action& body);

    /// Whether one of the steps above, QuickEnd or NotifyBattleResult is running.
    bool IsStepping() const { return m_stepDepth > 0; }
    /// Throws std::logic_error, naming `operation`, while the battle that steps is the one on the holder now:
    /// what the step calls outside may run a battle that it has begun anew there, never the one stepping.
    void RefuseWhileStepping(std::string_view operation) const;

    /// The logic frames run, those of solos included.
    int32_t NowBigFrame() const { return m_bigTimeMgr->NowFrame(); }
    int32_t NowBigTimeMS() const { return m_bigTimeMgr->NowTimeMS(); }
    /// Whether every granted frame has run.
    bool HasCaughtUp() const;
    /// Changes at each DoBegin and DoEnd. A step that finds it changed after a call has lost its battle.
    uint32_t BattleSerial() const { return m_battleSerial; }

private:
    void EndBattle();
    void EndParts();
    void ReportResult(ZProto::BattleEndType result);

    void Step(int32_t deltaTimes, bool withView);
    bool BattleCall(int32_t deltaTimes, PlayerState location);
    void LogicFrame();
    void RunLocalFrame(int32_t deltaTimes);
    void RunQuickStep(int32_t deltaTimes);
    void EndFastForward();

    void AsStep(const Action& body);
    template <class Steps>
    void AsOneFrame(Steps steps);
    void OutsideFrame(Action action);
    void RunWaitingActions();

    int32_t m_holderKey;
    std::unique_ptr<XLogInAbstract> m_logger;
    std::unique_ptr<HolderProtos> m_protos;
    std::unique_ptr<Zorlo::SoloMgr> m_soloMgr;
    std::shared_ptr<IUIHolder> m_clientHolder;
    std::unique_ptr<LHolder> m_logicHolder;
    std::unique_ptr<LogicCoreWidget> m_core;
    std::unique_ptr<PubWidget> m_pub;
    std::unique_ptr<PoolWidget> m_pool;
    std::unique_ptr<XSafePool<ZProto::PvpFrameRes>> m_pvpFrameResPool;
    std::unique_ptr<LLocalServer> m_localServer;
    std::unique_ptr<LServerAgency> m_serverAgency;
    std::unique_ptr<ITimerMgr> m_bigTimeMgr;

    BattleMode m_syncMode = BattleMode::Undefined;
    PlayerState m_location = PlayerState::Undefined;
    int32_t m_frameSpeedTimes = 1;
    bool m_bPause = false;

    uint32_t m_battleSerial = 0;
    uint32_t m_resultsBuilt = 0;  ///< Over all battles, since the next may begin before QuickEnd looks.
    bool m_needsEnd = false;      ///< It was begun, or has run the tutorial's scripts, since the last DoEnd.
    bool m_isEnding = false;
    int32_t m_frameDepth = 0;
    std::vector<Action> m_afterFrame;
    int32_t m_stepDepth = 0;
    /// The serial of the battle that the innermost step runs.
    uint32_t m_steppingBattle = 0;
};

}  // namespace Zorlo
