/// The tutorial's trigger engine. It keeps the player's progress (the finished trigger ids), picks the rows
/// of the trigger table that a reported condition starts, queues them in batches, and runs their scripts
/// one at a time on the lazy time axis. The hot-update layer loads the progress, ends each step and hears
/// of every finished trigger through the holder's TrgFinish event; the window manager reports the windows
/// that open.
///
/// Rows are walked in table order; the rows of one condition are meant to be in ascending MinLv, for a
/// row that the player's level does not reach yet ends the walk.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "battle/flow/parts/ITriggerMgr.h"
#include "framework/core/containers/XMap.h"
#include "ui/tutorial/TrgNode.h"

namespace Zorlo {

class GHolder;

class TriggerMgr final : public ITriggerMgr {
public:
    explicit TriggerMgr(GHolder& holder);
    ~TriggerMgr() override;

    /// The displayed holder keeps the progress across battles; any other starts and ends empty. The end of a
    /// battle takes the running step's script and its waits along: the step goes back to the head of the
    /// queue, and starts afresh when its condition is reported again (for a window's opening, any window).
    void DoBegin() override;
    void DoEnd() override;

    /// Lists every row that is not among `finished`; returns the number of conditions that have rows left.
    /// The unfinished rows are not emptied first: see ClearUnfinishDic.
    int32_t InitTrigger(const std::vector<int32_t>& finished);
    void ClearUnfinishDic() { m_dictUnfinished.Clear(); }

    /// A step that a battle's end sent back to the head of the queue starts again at a report of its own
    /// condition that passes its tests, even one that queues nothing; until then the queue waits.
    bool DoTrigger(Config::ECTrgType condition, Action onResult, std::span<const int32_t> args) override;
    /// The step of that trigger is over: it is finished, when logged in, and the queue goes on. Only the id
    /// of the step at the head of the queue ends it (once its script has started, and until its end, even
    /// when the script has stopped); any other id is logged and changes nothing.
    void OnTriggerEnd(int32_t triggerId);
    void AddFinishTrigger(int32_t triggerId);
    /// Keeps the highest step reported for a trigger that has not finished.
    void AddFinishStep(int32_t triggerId, int32_t stepId);
    /// Stops the running script. The step stays open, and the guide running, until OnTriggerEnd.
    void QuitCurScript(bool force);

    /// A step's script runs. A step whose script has ended stays open for OnTriggerEnd, without running.
    bool IsGuideRunning() const override { return m_scriptKey < 0; }
    /// No row of that condition is left.
    bool IsGuideFinish(Config::ECTrgType condition) const;
    /// Decided by the first row that names the button: its trigger has finished.
    bool IsBtnOpened(std::string_view btnName) const;
    /// The number of conditions with rows left, not of rows.
    int32_t GetUnFinishedTrgIdCount() const { return m_dictUnfinished.Count(); }
    const std::vector<int32_t>& GetFinishTriggerList() const { return m_listFinished; }
    bool IsFinished(int32_t triggerId) const;

    // Kept for the hot-update layer; they do nothing.
    void StopTriggerByPriority(int32_t /*priority*/) {}
    void QuitAllTrigger() {}

    /// The running trigger script's key; 0 when none.
    int32_t ScriptKey() const { return m_scriptKey; }
    /// From the owner of a step's script, however it stopped.
    void OnTriggerScriptStopped(int32_t triggerId, int32_t scriptKey);

    int32_t CurRunningTrgId = 0;

private:
    using Rows = std::vector<TriggerRow>;
    using Node = std::shared_ptr<TrgNode>;

    bool IsDisplayed() const;
    bool IsWaiting(int32_t triggerId) const;
    void ForgetWaiting(int32_t triggerId);
    bool PassesParams(const Config::CfgTrigger& row, Config::ECTrgType condition,
                      std::span<const int32_t> args) const;
    bool QueueTriggered(Config::ECTrgType condition, Action onResult, std::span<const int32_t> args);
    /// `reported` is the condition whose report runs the queue, if any, with the report's arguments.
    /// Rows without a script are done on the way, in a loop: a chain of them may be long.
    void NextTrigger(std::optional<Config::ECTrgType> reported = std::nullopt,
                     std::span<const int32_t> args = {});
    void RequeueRunningStep();
    /// The trigger of the step that has started at the head of the queue, and has not ended; 0 when none.
    int32_t CurrentStepId() const;
    void OnTriggerDone(int32_t triggerId);
    /// OnTriggerDone without running the queue.
    void EndStep(int32_t triggerId);
    void QueueNextTrigger(const TriggerRow& row);
    void SendFinishEvent(int32_t triggerId);
    void EmptyProgress();

    GHolder& m_holder;
    XMap<int32_t, Rows> m_dictUnfinished;       ///< By condition, in table order.
    std::vector<int32_t> m_listFinished;        ///< In the order they finished.
    std::unordered_set<int32_t> m_finishedIds;  ///< The same, to look up.
    std::list<Node> m_listWaitting;
    std::unordered_multiset<int32_t> m_listWaitIds;  ///< Queued and not yet finished.
    int32_t m_scriptKey = 0;                         ///< Lazy keys are negative.
    uint32_t m_stepSerial = 0;                       ///< Counts the steps' starts and ends.
    bool m_isEndingStep = false;                     ///< The step's trigger is being filed as finished.
    XMap<int32_t, int32_t> m_dicSteps;               ///< Never emptied.
    std::shared_ptr<TrgObject> m_trgObject;
    /// Shared with the owners of the scripts, which may outlive this engine.
    std::shared_ptr<TriggerMgr*> m_self;
};

}  // namespace Zorlo
