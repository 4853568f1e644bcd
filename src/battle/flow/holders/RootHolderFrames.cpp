// Rendered frames only decide how often the holder looks for a granted logic frame: neither their number nor
// their length enters the battle.
#include "battle/flow/agency/LServerAgency.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/flow/holders/RootHolder.h"
#include "battle/flow/judge/LJudgerMgr.h"
#include "battle/flow/parts/BattleHooks.h"
#include "battle/flow/parts/IUIHolder.h"
#include "battle/flow/solo/SoloMgr.h"
#include "math/XDefine.h"

namespace Zorlo {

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
    if (m_bPause)
        return true;
    if (m_clientHolder)
        m_clientHolder->OnRun(deltaTimes);
    DoLogicFrame(deltaTimes);
    return true;
}

void RootHolder::DoLogicFrame(int32_t deltaTimes) {
    if (m_bPause)
        return;
    const std::shared_ptr<RootHolder> pinned = weak_from_this().lock();

    if (m_frameSpeedTimes > 1) {
        int32_t calls = 0;
        while (calls < m_frameSpeedTimes && OnRunBattle(deltaTimes, m_location))
            ++calls;
    } else if (m_location > PlayerState::WorldMap) {
        OnRunBattle(deltaTimes, m_location);
        if (!HasFlags(m_syncMode, BattleMode::AttackLand) && m_location == PlayerState::Battling)
            m_core->JudgerMgr().OnRun();
    } else {
        RunLocalFrame(deltaTimes);
    }
}

bool RootHolder::OnRunBattle(int32_t deltaTimes, PlayerState location) {
    const std::shared_ptr<RootHolder> pinned = weak_from_this().lock();
    const uint32_t battle = m_battleSerial;
    m_serverAgency->OnRunDirectMsg();
    // An end message may have ended the holder.
    if (battle != m_battleSerial)
        return true;

    if (location == PlayerState::PrepareBattle || location == PlayerState::BattleRecReport)
        RunLocalFrame(deltaTimes);
    if (location != PlayerState::InBattle && location != PlayerState::Battling)
        return true;

    const bool isGranted = !HasCaughtUp();
    if (isGranted)
        RunLogicFrame();
    else if (m_frameSpeedTimes > 1)
        EndFastForward();
    return isGranted;
}

bool RootHolder::HasCaughtUp() const { return NowBigFrame() >= m_serverAgency->GetCurFrame(); }

void RootHolder::EndFastForward() {
    m_frameSpeedTimes = 1;
    if (NeedUIDisplay())
        SendEvent(ColdEventId::EnableBattleCamera, nullptr);
}

void RootHolder::RunLocalFrame(int32_t deltaTimes) {
    AsOneFrame([&] { m_logicHolder->OnRunLocal(deltaTimes); });
}

void RootHolder::RunLogicFrame() {
    AsOneFrame([this] { RunLogicSteps(); });
    BattleHooks::Current().AfterLogicFrame(*this);
}

// The order is part of the replay format.
void RootHolder::RunLogicSteps() {
    constexpr int32_t kFrameMS = XDefine::UNIT_MS_PER_FRAME;
    const uint32_t battle = m_battleSerial;

    m_bigTimeMgr->OnRun(kFrameMS);
    const int32_t frame = NowBigFrame();
    if (!m_soloMgr->OnRun(kFrameMS))
        m_logicHolder->timerMgr().OnRun(kFrameMS);
    m_serverAgency->OnLogicSync(frame);
    if (battle == m_battleSerial)
        m_logicHolder->OnLogicSync(frame);
}

/// Keeps the battle whole while the steps run, and afterwards, even after an error, carries out the end that
/// they asked for.
template <class Steps>
void RootHolder::AsOneFrame(Steps steps) {
    const std::shared_ptr<RootHolder> pinned = weak_from_this().lock();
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
