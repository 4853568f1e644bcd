// The step of a battle. Rendered frames only decide how often the holder looks for a granted logic frame:
// neither their number nor their length enters the battle.
//
// Read from the top: the operations that the client, the programs and the hot-update layer call, each run as
// one step, and then the step itself, phase by phase.
#include <fmt/core.h>

#include "battle/flow/agency/LServerAgency.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/flow/holders/RootHolder.h"
#include "battle/flow/judge/LJudgerMgr.h"
#include "battle/flow/parts/BattleHooks.h"
#include "battle/flow/parts/IUIHolder.h"
#include "battle/flow/solo/SoloMgr.h"
#include "engine/base/ScopeExit.h"
#include "framework/core/pools/ScriptPool.h"
#include "math/XDefine.h"

namespace Zorlo {

namespace {

constexpr int32_t kFrameMS = XDefine::UNIT_MS_PER_FRAME;

}  // namespace

void RootHolder::Pause() {
    m_bPause = true;
    m_logicHolder->Pause();
    if (m_clientHolder)
        m_clientHolder->Pause();
}

void RootHolder::Resume() {
    m_bPause = false;
    m_logicHolder->Resume();
    if (m_clientHolder)
        m_clientHolder->Resume();
}

void RootHolder::UpdateFrameSpeedTime(int32_t speedTime) { m_frameSpeedTimes = std::max(speedTime, 1); }

bool RootHolder::OnRun(int32_t deltaTimes) {
    RunAsStep("OnRun", [&] { Step(deltaTimes, true); });
    return true;
}

void RootHolder::DoLogicFrame(int32_t deltaTimes) {
    RunAsStep("DoLogicFrame", [&] { Step(deltaTimes, false); });
}

bool RootHolder::OnRunBattle(int32_t deltaTimes, PlayerState location) {
    bool isGranted = false;
    RunAsStep("OnRunBattle", [&] { isGranted = BattleCall(deltaTimes, location); });
    return isGranted;
}

void RootHolder::RunLogicFrame() {
    RunAsStep("RunLogicFrame", [this] { LogicFrame(); });
}

void RootHolder::RunAsStep(std::string_view operation, const Action& body) {
    RefuseWhileStepping(operation);
    AsStep(body);
}

/// One rendered frame of the battle. Its phases, in this order:
void RootHolder::Step(int32_t deltaTimes, bool withView) {
    // 0. Paused, neither the view nor the logic advances, and the messages stay queued.
    if (m_bPause)
        return;
    // 1. The view's clock goes by the rendered frame.
    if (withView && m_clientHolder)
        m_clientHolder->OnRun(deltaTimes);
    if (m_bPause)
        return;

    // 2. Without a battle on this holder, only the work between battles.
    const bool isFastForward = m_frameSpeedTimes > 1;
    if (!isFastForward && m_location <= PlayerState::WorldMap)
        return RunLocalFrame(deltaTimes);

    // 3. The battle's calls: one at normal speed, and during fast-forward as many as frameSpeedTimes (read
    //    afresh) for as long as each runs a granted logic frame. Each call takes at most one frame message.
    int32_t calls = 0;
    for (bool isGranted = true; isGranted && calls < (isFastForward ? m_frameSpeedTimes : 1); ++calls)
        isGranted = BattleCall(deltaTimes, m_location);

    // 4. The desync digest check, once per rendered frame, at normal speed only.
    if (!isFastForward && !HasFlags(m_syncMode, BattleMode::AttackLand) &&
        m_location == PlayerState::Battling)
        m_core->JudgerMgr().OnRun();
}

/// One call of the battle: its direct messages, and then what the state from before them allows. False when
/// a logic frame could have run and none was granted.
bool RootHolder::BattleCall(int32_t deltaTimes, PlayerState location) {
    // a. The agency's direct messages: the replay's records that are due, then ready, end and at most one
    //    frame message. The end message may end the battle there and then, since that is no logic frame.
    const uint32_t battle = m_battleSerial;
    m_serverAgency->OnRunDirectMsg();
    if (battle != m_battleSerial)
        return true;

    // b. By the state before the messages: a change that they made counts from the next call.
    if (location == PlayerState::PrepareBattle || location == PlayerState::BattleRecReport)
        RunLocalFrame(deltaTimes);
    if (location != PlayerState::InBattle && location != PlayerState::Battling)
        return true;

    // c. The grant: a logic frame runs only while the root timer is behind the frame messages handled.
    if (HasCaughtUp()) {
        if (m_frameSpeedTimes > 1)
            EndFastForward();
        return false;
    }
    // d. One logic frame.
    LogicFrame();
    return true;
}

/// One logic frame of 100 ms. The order is part of the replay format.
void RootHolder::LogicFrame() {
    AsOneFrame([this] {
        // A timer, an input or the field may end this battle, and what hears of that may begin the next one
        // there and then (DoBegin): that battle is spared the rest of this frame.
        const uint32_t battle = m_battleSerial;

        // i. The clocks: the root's, and then the solo's or else the battle's, never both.
        m_bigTimeMgr->OnRun(kFrameMS);
        const int32_t frame = NowBigFrame();
        if (!m_soloMgr->OnRun(kFrameMS))
            m_logicHolder->timerMgr().OnRun(kFrameMS);

        // ii. The inputs stamped before this frame. A surrender among them ends the battle, whose result
        //     reaches the hot-update layer.
        m_serverAgency->OnLogicSync(frame);

        // iii. The logic holder's share: the field by the frame's number, the scripts of the lazy and then
        //      the strict axis, the tasks, the views.
        if (battle == m_battleSerial)
            m_logicHolder->RunLogicShare(frame);
    });
    // iv. The observers, once any end that the frame asked for has been carried out.
    BattleHooks::Current().AfterLogicFrame(*this);
}

bool RootHolder::HasCaughtUp() const { return NowBigFrame() >= m_serverAgency->GetCurFrame(); }

void RootHolder::EndFastForward() {
    m_frameSpeedTimes = 1;
    if (NeedUIDisplay())
        SendEvent(ColdEventId::EnableBattleCamera, nullptr);
}

void RootHolder::RunLocalFrame(int32_t deltaTimes) {
    AsOneFrame([&] { m_logicHolder->RunLocalShare(deltaTimes); });
}

// A step that the outside starts again from inside one would run the battle under the feet of the code that
// called outside. Once the battle has ended or been begun anew there, the holder holds another.
void RootHolder::RefuseWhileStepping(std::string_view operation) const {
    if (IsStepping() && m_steppingBattle == m_battleSerial)
        throw std::logic_error(
            fmt::format("{} was called while the battle of holder {} steps", operation, m_holderKey));
}

/// The battle steps while `body` runs, even when it ends in an error.
void RootHolder::AsStep(const Action& body) {
    // What the step tells may let the holder go, as may an observer or the hot-update layer inside it: the
    // holder stays until its step is over.
    const std::shared_ptr<RootHolder> pinned = weak_from_this().lock();
    const uint32_t outerBattle = std::exchange(m_steppingBattle, m_battleSerial);
    // Values made where the holder is out of reach, a vector's box, say, come from the battle's pool too.
    const ScriptPool::CurrentScope battlePool(m_logicHolder->ScriptPool());
    ++m_stepDepth;
    const ScopeExit left([this, outerBattle] {
        --m_stepDepth;
        m_steppingBattle = outerBattle;
    });
    body();
}

/// Keeps the end that the steps ask for until they are over, and then, even after an error, carries it out.
template <class Steps>
void RootHolder::AsOneFrame(Steps steps) {
    const auto leave = [this] {
        if (--m_frameDepth == 0)
            RunWaitingActions();
    };

    m_needsEnd = true;
    ++m_frameDepth;
    try {
        steps();
    } catch (...) {
        leave();
        throw;
    }
    leave();
}

void RootHolder::OutsideFrame(Action action) {
    if (m_frameDepth > 0)
        m_afterFrame.push_back(std::move(action));
    else
        action();
}

void RootHolder::RunWaitingActions() {
    while (!m_afterFrame.empty()) {
        for (const Action& action : std::exchange(m_afterFrame, {}))
            action();
    }
}

}  // namespace Zorlo
