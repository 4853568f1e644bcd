/*
 * Works through queued kills until one yields a tip, sends it, and waits for the view's answer
 * before going on. Kills without a tip are dropped on the way.
 */
#include "battle/flow/statistics/LSkillKillInfoMgr.h"

#include "battle/flow/holders/LHolder.h"

namespace Zorlo {

void LSkillKillInfoMgr::DoBegin() {
    m_holder.RegisterEvent(ColdEventId::BattleKillInfoTip, Bind<&LSkillKillInfoMgr::OnKillInfoTip>(*this));
    Clear();
}

void LSkillKillInfoMgr::DoEnd() {
    m_holder.UnregisterEvent(ColdEventId::BattleKillInfoTip, Bind<&LSkillKillInfoMgr::OnKillInfoTip>(*this));
    Clear();
}

void LSkillKillInfoMgr::Clear() {
    // A tip left unanswered by the last battle would otherwise block the queue.
    m_inExcute = false;
    m_killInfoQueue.clear();
}

void LSkillKillInfoMgr::KillInfo_Enqueue(LSkillKillInfo info) {
    m_killInfoQueue.push_back(std::move(info));
    if (!m_inExcute)
        GetKillInfo();
}

LSkillKillInfo LSkillKillInfoMgr::KillInfo_Dequeue() {
    LSkillKillInfo info = KillInfo_Peek();
    m_killInfoQueue.pop_front();
    return info;
}

void LSkillKillInfoMgr::GetKillInfo() {
    while (!m_killInfoQueue.empty()) {
        if (const auto tip = KillInfo_Dequeue().CalcKillData()) {
            // Set before sending, so that a kill queued by a listener during the event waits its
            // turn.
            m_inExcute = true;
            m_holder.SendEvent(tip);
            return;
        }
    }
    m_inExcute = false;
}

}  // namespace Zorlo
