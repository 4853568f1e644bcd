#include "battle/flow/server/BattleCommand.h"

#include <fmt/core.h>

#include <iostream>

#include "battle/flow/agency/LServerAgency.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/RootHolder.h"
#include "battle/flow/parts/BattleHooks.h"
#include "battle/flow/records/CPushBeginWar.h"
#include "battle/flow/server/StartFiles.h"
#include "engine/base/ProcessWide.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/timers/XTimerMgr.h"

namespace Zorlo::ServerBuild {

BattleCommand& BattleCommand::Current() { return ProcessWide<BattleCommand>(); }

BattleCommand::~BattleCommand() { StopWatching(); }

void BattleCommand::SetUp(BattleCommandOptions options) {
    StopWatching();
    m_options = std::move(options);
    m_holder.reset();
    m_result.reset();
    m_hasFinished = false;
    m_fault.clear();
}

std::shared_ptr<CPushBeginWar> BattleCommand::ReadStartFile() {
    try {
        std::shared_ptr<CPushBeginWar> record = ReadStartRecord(m_options.startFile);
        try {
            CheckCanRun(*record);
        } catch (const BattleRefusedError& error) {
            throw std::runtime_error(m_options.startFile + ": " + error.what());
        }
        return record;
    } catch (const std::runtime_error& error) {
        Fail(error.what());
        return nullptr;
    }
}

void BattleCommand::Watch(const std::shared_ptr<RootHolder>& holder) {
    if (!holder) {
        Fail(m_options.startFile + ": no holder would take the record");
        return;
    }
    StopWatching();
    m_holder = holder;
    m_result.reset();
    BattleHooks& hooks = BattleHooks::Current();
    m_frameBefore = std::exchange(hooks.AfterLogicFrame, Bind<&BattleCommand::AfterLogicFrame>(*this));
    m_resultBefore = std::exchange(hooks.ResultBuilt, Bind<&BattleCommand::ResultBuilt>(*this));
    m_isWatching = true;
    m_errors.emplace();
    if (m_options.takeDigests)
        m_digests.emplace(*holder);
    if (m_options.replaySpeed != 1)
        holder->ServerAgency().ChangeVideoSpeed(m_options.replaySpeed);
}

void BattleCommand::Finish() {
    if (m_hasFinished || !m_fault.empty())
        return;
    if (!m_result) {
        Fail(m_options.startFile + ": the battle ended without a result record");
        return;
    }
    BattleOutcome outcome{.result = m_result};
    if (m_digests)
        outcome.digests = m_digests->Take();
    outcome.errors = m_errors ? m_errors->count() : 0;
    StopWatching();
    std::cout << LineOf(outcome) << std::endl;
    m_hasFinished = true;
}

void BattleCommand::Fail(const std::string& fault) {
    StopWatching();
    if (m_fault.empty() && !m_hasFinished)
        m_fault = fault;
}

void BattleCommand::CheckStillShown() {
    if (!m_isWatching)
        return;
    const std::shared_ptr<RootHolder> holder = m_holder.lock();
    // Until the holder's battle starts, and again once it has been left, it is in neither state.
    const bool isLeft = !holder || holder->location() == PlayerState::Undefined ||
                        holder->location() == PlayerState::BattleExit;
    if (isLeft)
        Fail(m_options.startFile + ": the battle was left before it ended");
}

void BattleCommand::AfterLogicFrame(RootHolder& root) {
    m_frameBefore(root);
    const std::shared_ptr<RootHolder> holder = m_holder.lock();
    if (holder.get() != &root || !m_options.pauseFrame ||
        root.LogicHolder().GetBattleFrame() != *m_options.pauseFrame || root.InPausing())
        return;
    root.Pause();
    const auto resume = [paused = m_holder] {
        if (const std::shared_ptr<RootHolder> pinned = paused.lock())
            pinned->Resume();
    };
    XInterface::TimerMgr().AddTimer(m_options.pauseMS, resume, 1);
}

void BattleCommand::ResultBuilt(RootHolder& root, const std::shared_ptr<CBattleResultProto>& record) {
    m_resultBefore(root, record);
    if (m_holder.lock().get() == &root)
        m_result = record;
}

// The digest taker and the error counter go first: each hands back what it replaced. The hooks may have gone
// already when the process-wide state is reset.
void BattleCommand::StopWatching() {
    m_digests.reset();
    m_errors.reset();
    if (!std::exchange(m_isWatching, false))
        return;
    if (BattleHooks* hooks = ExistingProcessWide<BattleHooks>()) {
        hooks->AfterLogicFrame = m_frameBefore;
        hooks->ResultBuilt = m_resultBefore;
    }
}

}  // namespace Zorlo::ServerBuild
