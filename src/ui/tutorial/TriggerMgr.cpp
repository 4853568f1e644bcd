#include "ui/tutorial/TriggerMgr.h"

#include <fmt/core.h>

#include <algorithm>

#include "battle/flow/holders/GHolder.h"
#include "battle/flow/holders/RootHolder.h"
#include "battle/flow/records/PlayerData.h"
#include "config/PBData.h"
#include "config/proto/Presentation.pb.h"
#include "config/proto/WorldEnums.pb.h"
#include "engine/base/ScopeExit.h"
#include "framework/core/containers/StableSort.h"
#include "framework/core/events/GameEventArgs.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/log/XLogInAbstract.h"
#include "script/ILScriptMgr.h"
#include "script/values/LRVRun.h"
#include "ui/ColdWindow.h"
#include "ui/tutorial/GuideMgr.h"

namespace Zorlo {

using Config::CfgTrigger;
using Config::ECTrgParamType;
using Config::ECTrgType;

namespace {

// A script sees the step below its hundreds, with the step's sign.
constexpr int32_t kStepsPerStage = 100;

// Rows that start together run from the end of their batch, so the highest Order goes first and, within one
// Order, the lowest id.
bool RunsLater(const TriggerRow& first, const TriggerRow& second) {
    if (first->order() != second->order())
        return first->order() < second->order();
    return first->triggerid() > second->triggerid();
}

}  // namespace

TrgObject::TrgObject(GHolder& holder, TriggerRow row, std::shared_ptr<TriggerMgr*> manager)
    : LScriptObject(holder),
      m_triggerId(row->triggerid()),
      m_cfgTrigger(std::move(row)),
      m_manager(std::move(manager)) {}

void TrgObject::Destroy() {
    m_cfgTrigger.reset();
    LScriptObject::Destroy();
}

void TrgObject::OnScriptStopped(LScriptType /*scriptType*/, int32_t scriptKey) {
    if (TriggerMgr* const manager = m_manager ? *m_manager : nullptr)
        manager->OnTriggerScriptStopped(m_triggerId, scriptKey);
}

TriggerMgr::TriggerMgr(GHolder& holder) : m_holder(holder), m_self(std::make_shared<TriggerMgr*>(this)) {}

TriggerMgr::~TriggerMgr() { *m_self = nullptr; }

bool TriggerMgr::IsDisplayed() const { return m_holder.Root().IsDefaultHolder(); }

void TriggerMgr::DoBegin() {
    if (IsDisplayed())
        return;
    m_dictUnfinished.Clear();
    m_listFinished.clear();
    m_finishedIds.clear();
    m_listWaitting.clear();
    m_listWaitIds.clear();
}

void TriggerMgr::DoEnd() {
    if (IsDisplayed() && XInterface::isLogin())
        return RequeueRunningStep();
    QuitCurScript(true);
    EmptyProgress();
}

// The battle's end releases every script of the holder and every window wait, so the step could never go
// on, and nothing would ever end it: it waits at the head of the queue instead, still counted as waiting,
// and the next report of its condition (for most steps, the next window that opens) starts it from its
// beginning. The step is forgotten before its script stops, so that the script's end is not taken for the
// step's.
void TriggerMgr::RequeueRunningStep() {
    const int32_t scriptKey = std::exchange(m_scriptKey, 0);
    CurRunningTrgId = 0;
    if (!m_listWaitting.empty() && m_listWaitting.front()->m_bRunning) {
        m_listWaitting.front()->m_bRunning = false;
        m_listWaitting.front()->m_bStopped = true;
    }
    if (scriptKey != 0)
        m_holder.ScriptMgrShadow().StopScript(scriptKey);
}

// A script that ends by itself leaves its step open: the guide that it showed may still wait for the player,
// and the hot-update layer ends the step. Only the running step's own script counts; QuitCurScript and the
// requeue forget the step before they stop it.
void TriggerMgr::OnTriggerScriptStopped(int32_t triggerId, int32_t scriptKey) {
    if (scriptKey != 0 && scriptKey == m_scriptKey && triggerId == CurRunningTrgId)
        m_scriptKey = 0;
}

void TriggerMgr::EmptyProgress() {
    m_dictUnfinished.Clear();
    m_listWaitIds.clear();
    m_listFinished.clear();
    m_finishedIds.clear();
    for (const Node& node : m_listWaitting)
        node->Destroy();
    m_listWaitting.clear();
    m_scriptKey = 0;
    CurRunningTrgId = 0;
    m_trgObject.reset();
}

int32_t TriggerMgr::InitTrigger(const std::vector<int32_t>& finished) {
    // What a batch left out stays out, though the new progress may no longer count it as finished.
    for (const Node& node : m_listWaitting) {
        // Only a batch that the queue has come to has left anything out: the first.
        if (node->m_finishedAtRun == 0)
            continue;
        const auto end = m_listFinished.begin() +
                         static_cast<std::ptrdiff_t>(std::min(node->m_finishedAtRun, m_listFinished.size()));
        const std::unordered_set<int32_t> leftOut(m_listFinished.begin(), end);
        std::erase_if(node->m_items, [&leftOut](const TrgItem& item) {
            return !item.m_cfgTrigger || leftOut.contains(item.m_cfgTrigger->triggerid());
        });
        node->m_finishedAtRun = 0;
    }
    m_listFinished = finished;
    m_finishedIds = {finished.begin(), finished.end()};
    for (const auto& [triggerId, row] : Config::PBData::TriggerDic()) {
        if (!IsFinished(row->triggerid()))
            m_dictUnfinished.GetOrAdd(row->condition()).push_back(row);
    }
    return m_dictUnfinished.Count();
}

bool TriggerMgr::IsFinished(int32_t triggerId) const { return m_finishedIds.contains(triggerId); }

bool TriggerMgr::IsWaiting(int32_t triggerId) const { return m_listWaitIds.contains(triggerId); }

bool TriggerMgr::IsGuideFinish(ECTrgType condition) const {
    const Rows* const rows = m_dictUnfinished.Find(condition);
    return !rows || rows->empty();
}

bool TriggerMgr::IsBtnOpened(std::string_view btnName) const {
    for (const auto& [triggerId, row] : Config::PBData::TriggerDic()) {
        if (row->openbtn() == btnName || row->subopenbtn() == btnName)
            return IsFinished(row->triggerid());
    }
    return false;
}

bool TriggerMgr::DoTrigger(ECTrgType condition, Action onResult, std::span<const int32_t> args) {
    if (QueueTriggered(condition, std::move(onResult), args))
        return true;
    // A step that a battle's end sent back waits first in the queue, and is still counted as waiting.
    if (!m_listWaitting.empty() && m_listWaitting.front()->m_bStopped)
        NextTrigger(condition, args);
    return false;
}

bool TriggerMgr::QueueTriggered(ECTrgType condition, Action onResult, std::span<const int32_t> args) {
    Rows* const rows = m_dictUnfinished.Find(condition);
    if (!rows)
        return false;
    if (rows->empty()) {
        m_dictUnfinished.Remove(condition);
        return false;
    }

    const int32_t level = m_holder.RolePlayer().m_userLevel;
    Rows candidates;
    for (auto place = rows->begin(); place != rows->end();) {
        const CfgTrigger& row = **place;
        // The rows of a condition rise in MinLv: none after this one can start either.
        if (row.minlv() > 0 && row.minlv() > level)
            break;
        if (row.maxlv() > 0 && row.maxlv() < level) {
            place = rows->erase(place);
            continue;
        }
        const int32_t triggerId = row.triggerid();
        if (!IsWaiting(triggerId) && !IsFinished(triggerId) && triggerId != CurRunningTrgId &&
            PassesParams(row, condition, args)) {
            m_listWaitIds.insert(triggerId);
            candidates.push_back(*place);
        }
        ++place;
    }
    if (rows->empty())
        m_dictUnfinished.Remove(condition);
    if (candidates.empty())
        return false;

    StableSort(candidates, &RunsLater);
    auto node = std::make_shared<TrgNode>();
    node->AddTodoList(candidates);
    node->m_onResult = std::move(onResult);
    m_listWaitting.push_back(std::move(node));
    NextTrigger(condition, args);
    return true;
}

bool TriggerMgr::PassesParams(const CfgTrigger& row, ECTrgType condition,
                              std::span<const int32_t> args) const {
    if (row.condition() != condition)
        return false;
    for (const Config::CfgTrgParam& param : row.args()) {
        const int32_t value = param.value();
        switch (static_cast<ECTrgParamType>(param.paramtype())) {
            case ECTrgParamType::FinishTriggerId:
                if (!IsFinished(value))
                    return false;
                break;
            case ECTrgParamType::StageId:
                // With another number of arguments than of tests, the stage is not compared.
                if (condition != ECTrgType::EnterBattleScene)
                    return false;
                if (static_cast<size_t>(row.args_size()) == args.size() && value != args.front())
                    return false;
                break;
            case ECTrgParamType::PlayerLv:
                if (m_holder.RolePlayer().m_userLevel < value)
                    return false;
                break;
            case ECTrgParamType::FinishTriggerCnt:
                if (static_cast<int32_t>(m_listFinished.size()) != value)
                    return false;
                break;
            default: break;
        }
    }
    return true;
}

void TriggerMgr::NextTrigger(std::optional<ECTrgType> reported, std::span<const int32_t> args) {
    while (!m_listWaitting.empty()) {
        const Node node = m_listWaitting.front();
        if (node->m_bRunning || node->m_items.empty())
            return;
        // Items that finished meanwhile are left out. The batch runs from its end, so only its end is looked
        // at: one in the middle goes once it is the last, or when the progress is loaded again.
        node->m_finishedAtRun = m_listFinished.size();
        std::vector<TrgItem>& items = node->m_items;
        while (!items.empty() &&
               (!items.back().m_cfgTrigger || IsFinished(items.back().m_cfgTrigger->triggerid())))
            items.pop_back();
        // Every item finished meanwhile: the batch is complete.
        if (items.empty()) {
            m_listWaitting.pop_front();
            if (node->m_onResult)
                node->m_onResult();
            node->Destroy();
            continue;
        }

        const TriggerRow row = items.back().m_cfgTrigger;
        // The report must be one that would start the step: of its condition, and passing its tests (a
        // step for one stage does not start again in another's battle).
        if (node->m_bStopped && (!reported || !PassesParams(*row, *reported, args)))
            return;
        node->m_bStopped = false;
        const int32_t triggerId = row->triggerid();
        m_trgObject = std::make_shared<TrgObject>(m_holder, row, m_self);
        // A row without a script is done at once, and the queue goes on as after any other step's end. It
        // runs while it ends, so that a report that the layer makes meanwhile queues and starts nothing.
        if (row->scriptname().empty()) {
            node->m_bRunning = true;
            EndStep(triggerId);
            reported.reset();
            continue;
        }

        const int32_t* const step = m_dicSteps.Find(triggerId);
        LRVRun scriptArgs{triggerId, step ? *step % kStepsPerStage : 0};
        LScriptExecRc rc = LScriptExecRc::EXECUTE_RESULT_FINISH;
        // Running before the script starts: its first tag runs at once and may report a condition (opening
        // a window), and a report that ran the queue meanwhile would start this item a second time.
        CurRunningTrgId = triggerId;
        node->m_bRunning = true;
        const uint32_t stepSerial = ++m_stepSerial;
        const int32_t scriptKey = m_holder.ScriptMgrShadow().StartScript(
            m_trgObject, LScriptType::SCRIPT_TYPE_TRIGGER, TimeAxis::LazyAxis, row->scriptname(), {},
            scriptArgs, 0, rc);
        // The first tag may also have ended the step, and the queue gone on to the next: that one runs now.
        if (stepSerial != m_stepSerial) {
            if (scriptKey == 0)
                m_holder.Logger().LogError("TriggerMgr ExecuteTrigger Error!");
            return;
        }
        // A script that ended in its first tag runs no more, and its step waits for OnTriggerEnd.
        m_scriptKey = rc == LScriptExecRc::EXECUTE_RESULT_RUN ? scriptKey : 0;
        if (scriptKey == 0) {
            CurRunningTrgId = 0;
            // The node stays first, and is tried again at the next run of the queue.
            node->m_bRunning = false;
            m_holder.Logger().LogError("TriggerMgr ExecuteTrigger Error!");
        }
        return;
    }
}

int32_t TriggerMgr::CurrentStepId() const {
    if (m_isEndingStep || m_listWaitting.empty())
        return 0;
    const TrgNode& node = *m_listWaitting.front();
    // A step that a battle's end sent back is still the one that the queue waits on.
    if ((!node.m_bRunning && !node.m_bStopped) || node.m_items.empty() || !node.m_items.back().m_cfgTrigger)
        return 0;
    return node.m_items.back().m_cfgTrigger->triggerid();
}

// Any other id would clear the running script's key without stopping it, start the step's script again
// beside it, and file the unknown id as finished.
void TriggerMgr::OnTriggerEnd(int32_t triggerId) {
    if (triggerId <= 0)
        return m_holder.Logger().LogError("TriggerId is less than 0 !!!");
    if (const int32_t stepId = CurrentStepId(); triggerId != stepId) {
        return m_holder.Logger().LogError(fmt::format(
            "OnTriggerEnd of trigger {}, which is not the running step's ({})", triggerId, stepId));
    }
    OnTriggerDone(triggerId);
}

void TriggerMgr::OnTriggerDone(int32_t triggerId) {
    EndStep(triggerId);
    NextTrigger();
}

void TriggerMgr::EndStep(int32_t triggerId) {
    ++m_stepSerial;
    {
        // The layer hears of the finished trigger in here: its step is over, and ends no second time.
        m_isEndingStep = true;
        const ScopeExit ended([this] { m_isEndingStep = false; });
        // Unfinished, the trigger waits no more: a later report may start it again.
        if (XInterface::isLogin())
            AddFinishTrigger(triggerId);
        else
            ForgetWaiting(triggerId);
    }
    m_scriptKey = 0;
    CurRunningTrgId = 0;
    if (m_listWaitting.empty())
        return;

    const Node node = m_listWaitting.front();
    // The step that runs is the last of its batch, whose ids are those of distinct rows.
    const auto item =
        std::ranges::find_if(node->m_items.rbegin(), node->m_items.rend(), [triggerId](const TrgItem& each) {
            return each.m_cfgTrigger && each.m_cfgTrigger->triggerid() == triggerId;
        });
    if (item != node->m_items.rend()) {
        node->m_items.erase(std::next(item).base());
        node->m_bStopped = false;
    }
    node->m_bRunning = false;
    if (node->m_items.empty()) {
        m_listWaitting.pop_front();
        if (node->m_onResult)
            node->m_onResult();
        node->Destroy();
    }
}

void TriggerMgr::ForgetWaiting(int32_t triggerId) {
    if (const auto waiting = m_listWaitIds.find(triggerId); waiting != m_listWaitIds.end())
        m_listWaitIds.erase(waiting);
}

void TriggerMgr::AddFinishTrigger(int32_t triggerId) {
    ForgetWaiting(triggerId);
    if (IsFinished(triggerId))
        return m_holder.Logger().LogError("TriggerId is exist !!!  TriggerId：" + std::to_string(triggerId));
    if (triggerId == 0)
        return m_holder.Logger().LogError("triggerId is 0 !!");
    m_listFinished.push_back(triggerId);
    m_finishedIds.insert(triggerId);

    const TriggerRow& row = Config::PBData::TriggerDic().TryGetValue(triggerId);
    if (!row)
        return;
    Rows* const rows = m_dictUnfinished.Find(row->condition());
    if (!rows)
        return;
    const auto place = std::ranges::find_if(
        *rows, [triggerId](const TriggerRow& each) { return each->triggerid() == triggerId; });
    if (place != rows->end())
        rows->erase(place);
    if (rows->empty())
        m_dictUnfinished.Remove(row->condition());

    if (const int32_t nextId = row->nexttrgid(); nextId != 0) {
        if (IsFinished(nextId))
            ColdWindow::CloseWindow(GuideMgr::kGuideWindow, CloseFlag::Destroy);
        else if (const TriggerRow& next = Config::PBData::TriggerDic().TryGetValue(nextId))
            QueueNextTrigger(next);
    }
    SendFinishEvent(triggerId);
}

// The next trigger runs once the current batch is done; with no batch it is the first.
void TriggerMgr::QueueNextTrigger(const TriggerRow& row) {
    auto node = std::make_shared<TrgNode>();
    node->AddTodoList(row);
    m_listWaitIds.insert(row->triggerid());
    m_listWaitting.insert(m_listWaitting.empty() ? m_listWaitting.end() : std::next(m_listWaitting.begin()),
                          std::move(node));
}

void TriggerMgr::SendFinishEvent(int32_t triggerId) {
    m_holder.SendEvent(std::make_shared<GameEventArgs>(ColdEventId::TrgFinish, triggerId));
}

void TriggerMgr::AddFinishStep(int32_t triggerId, int32_t stepId) {
    if (IsFinished(triggerId))
        return;
    const int32_t* const stored = m_dicSteps.Find(triggerId);
    if (!stored || stepId > *stored)
        m_dicSteps.Set(triggerId, stepId);
}

void TriggerMgr::QuitCurScript(bool /*force*/) {
    CurRunningTrgId = 0;
    if (m_scriptKey != 0)
        m_holder.ScriptMgrShadow().StopScript(m_scriptKey);
}

}  // namespace Zorlo
