/// Shows kill tips one at a time. BattleKillInfo puts a tip on screen, and the view answers with
/// BattleKillInfoTip when it has gone. Only the hot-update layer queues any.
#pragma once

#include <deque>

#include "battle/flow/statistics/LSkillKillInfo.h"
#include "framework/core/pools/IHolderWidget.h"

namespace Zorlo {

class LHolder;

class LSkillKillInfoMgr final : public IHolderWidget {
public:
    explicit LSkillKillInfoMgr(LHolder& holder) : m_holder(holder) {}

    void DoBegin() override;
    void DoEnd() override;

    void KillInfo_Enqueue(LSkillKillInfo info);
    /// Both throw std::out_of_range when the queue is empty.
    LSkillKillInfo KillInfo_Dequeue();
    const LSkillKillInfo& KillInfo_Peek() const { return m_killInfoQueue.at(0); }
    /// Shows the next kill that is worth a tip.
    void GetKillInfo();

private:
    void OnKillInfoTip(const EventPtr& /*evt*/) { GetKillInfo(); }
    void Clear();

    LHolder& m_holder;
    std::deque<LSkillKillInfo> m_killInfoQueue;
    bool m_inExcute = false;  ///< A tip is on screen.
};

}  // namespace Zorlo
