/*
 * Takes start files through one cycle each: ReadStartFile yields the record, Watch hooks the
 * holder that took it, the hook handlers gather its result and end, Finish prints the line, and
 * NextFile moves on. StopWatching closes the watch on each way out, whether by an end, a fault, a
 * logout or a new SetUp. A fault stays until SetUp clears it, and while it stands NextFile and
 * Finish do nothing.
 */
#include "battle/flow/server/BattleCommand.h"

#include <fmt/core.h>

#include <iostream>

#include "battle/flow/agency/LServerAgency.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/flow/holders/RootHolder.h"
#include "battle/flow/parts/BattleHooks.h"
#include "battle/flow/records/CPushBeginWar.h"
#include "battle/flow/server/StartFiles.h"
#include "engine/base/ProcessWide.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/timers/XTimerMgr.h"
#include "net/proto/Battle.pb.h"

namespace Zorlo::ServerBuild {

BattleCommand& BattleCommand::Current() { return ProcessWide<BattleCommand>(); }

// The hooks hold delegates bound to this object, so they have to be handed back before it goes.
BattleCommand::~BattleCommand() { StopWatching(); }

void BattleCommand::SetUp(BattleCommandOptions options) {
    StopWatching();
    m_options = std::move(options);
    m_fileIndex = 0;
    m_breaks = 0;
    m_hasReachedRelay = false;
    m_holder.reset();
    m_result.reset();
    m_end.reset();
    m_hasFinished = false;
    m_fault.clear();
}

const std::string& BattleCommand::StartFile() const {
    static const std::string kNone;
    return m_fileIndex < m_options.startFiles.size() ? m_options.startFiles[m_fileIndex] : kNone;
}

bool BattleCommand::NextFile() {
    // Adding one to the index, rather than taking one from the size, keeps an empty list from
    // wrapping round. With two files, index 0 moves on to 1, and index 1 stays.
    if (!m_fault.empty() || m_fileIndex + 1 >= m_options.startFiles.size())
        return false;
    StopWatching();
    ++m_fileIndex;
    m_breaks = 0;
    m_hasReachedRelay = false;
    m_hasFinished = false;
    return true;
}

std::shared_ptr<CPushBeginWar> BattleCommand::ReadStartFile() {
    try {
        std::shared_ptr<CPushBeginWar> record = ReadStartRecord(StartFile());
        // A refusal does not name its file, so the name is put in front here and the outer handler
        // takes it as the fault.
        try {
            CheckCanRun(*record);
        } catch (const BattleRefusedError& error) {
            throw std::runtime_error(StartFile() + ": " + error.what());
        }
        return record;
    } catch (const std::runtime_error& error) {
        Fail(error.what());
        return nullptr;
    }
}

void BattleCommand::Watch(const std::shared_ptr<RootHolder>& holder) {
    if (!holder) {
        Fail(StartFile() + ": no holder would take the record");
        return;
    }
    // Must come before the hooks are exchanged. A second Watch would otherwise save this command's
    // own handlers as the ones before, and each would then call itself without end.
    StopWatching();
    m_holder = holder;
    // After a logout the same file is fought again, and must not finish with what the broken-off
    // fight left here.
    m_result.reset();
    m_end.reset();
    BattleHooks& hooks = BattleHooks::Current();
    m_frameBefore = std::exchange(hooks.AfterLogicFrame, Bind<&BattleCommand::AfterLogicFrame>(*this));
    m_resultBefore = std::exchange(hooks.ResultBuilt, Bind<&BattleCommand::ResultBuilt>(*this));
    m_endBefore = std::exchange(hooks.EndTaken, Bind<&BattleCommand::EndTaken>(*this));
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
    // A relay battle may be ended by the peer before this client has built its record.
    if (!m_result && !(IsRelayed() && m_end)) {
        Fail(StartFile() + ": the battle ended without a result record");
        return;
    }
    // The outcome is gathered before StopWatching, which destroys the digest taker and the error
    // counter.
    BattleOutcome outcome{.result = m_result};
    if (m_digests)
        outcome.digests = m_digests->Take();
    outcome.errors = m_errors ? m_errors->count() : 0;
    if (IsRelayed() && m_end)
        outcome.end = ZProto::BattleEndType_Name(*m_end);
    StopWatching();
    std::cout << LineOf(outcome) << std::endl;
    m_hasFinished = true;
}

void BattleCommand::Fail(const std::string& fault) {
    StopWatching();
    // The first fault is kept, and one that comes after the line was written is dropped. Watching
    // stops in either case.
    if (m_fault.empty() && !m_hasFinished)
        m_fault = fault;
}

void BattleCommand::CheckStillShown() {
    // Finish, Fail and OnLogout end the watch, so a holder that goes after them is no fault.
    if (!m_isWatching)
        return;
    const std::shared_ptr<RootHolder> holder = m_holder.lock();
    // Until the holder's battle starts, and again once it has been left, it is in neither state.
    const bool isLeft = !holder || holder->location() == PlayerState::Undefined ||
                        holder->location() == PlayerState::BattleExit;
    if (!isLeft)
        return;
    // One that failed to start ended there, and tells why as zorlo-battle would.
    const std::optional<std::string> failure =
        holder ? holder->Core().BattleResult().ErrorInfo : std::nullopt;
    Fail(StartFile() + ": " + failure.value_or("the battle was left before it ended"));
}

void BattleCommand::OnLogout() {
    if (!IsWanted() || m_hasFinished || !m_fault.empty())
        return;
    StopWatching();
    // The first and second logout leave the file to be fought again, and the third fails it.
    // NextFile starts the count anew.
    if (++m_breaks >= kMaxBreaks)
        Fail(fmt::format("{}: a logout broke off its battle {} times", StartFile(), m_breaks));
}

void BattleCommand::AfterLogicFrame(RootHolder& root) {
    m_frameBefore(root);
    const std::shared_ptr<RootHolder> holder = m_holder.lock();
    if (holder.get() != &root || !m_options.pauseFrame ||
        root.LogicHolder().GetBattleFrame() != *m_options.pauseFrame || root.InPausing())
        return;
    root.Pause();
    // The timer holds the holder weakly and this command not at all: it still resumes the battle
    // when the watch has ended meanwhile, and does nothing when the holder has gone.
    const auto resume = [paused = m_holder] {
        if (const std::shared_ptr<RootHolder> pinned = paused.lock())
            pinned->Resume();
    };
    XInterface::TimerMgr().AddTimer(m_options.pauseMS, resume, 1);
}

void BattleCommand::ResultBuilt(RootHolder& root, const std::shared_ptr<CBattleResultProto>& record) {
    m_resultBefore(root, record);
    // The hooks serve every holder in the process, so a record of another battle is passed on
    // above but not kept.
    if (m_holder.lock().get() == &root)
        m_result = record;
}

void BattleCommand::EndTaken(RootHolder& root, ZProto::BattleEndType result) {
    m_endBefore(root, result);
    if (m_holder.lock().get() == &root)
        m_end = result;
}

// The digest taker and the error counter go first: each hands back what it replaced. The hooks may have gone
// already when the process-wide state is reset.
void BattleCommand::StopWatching() {
    m_digests.reset();
    m_errors.reset();
    // Clearing the flag as it is read makes a repeated call harmless, and callers need not ask
    // first. Without it, a second call would put stale delegates back into the hooks.
    if (!std::exchange(m_isWatching, false))
        return;
    if (BattleHooks* hooks = ExistingProcessWide<BattleHooks>()) {
        hooks->AfterLogicFrame = m_frameBefore;
        hooks->ResultBuilt = m_resultBefore;
        hooks->EndTaken = m_endBefore;
    }
}

}  // namespace Zorlo::ServerBuild
