/// A battle's referee, with its clock: the time limit and the triggers that wait for a second.
#pragma once

#include "battle/flow/stage/IBattleStageShadow.h"
#include "battle/flow/stage/LBattleStageBase.h"

namespace Zorlo {

class LBattleStage final : public LBattleStageBase, public IBattleStageShadow {
public:
    explicit LBattleStage(LHolder& holder) : LBattleStageBase(holder) {}

    void DoBegin() override;
    void DoEnd() override { m_lisTimeTrigger.clear(); }

    // Both steps come just before the battlefield's.

    void OnBattleStart();
    void OnRun(int32_t deltaTimeMS) override;

    bool IsCountdown() const override { return m_bTimerCountdown; }
    /// The time limit. Without a time condition it is 0, and the first second ends the battle as a draw.
    int32_t GetMaxConditionSec() const override { return m_maxConditionSec; }

private:
    void InitTick();
    void InitTriggerData();
    void RunTimeTriggers(int32_t elapsedSec);

    std::vector<std::shared_ptr<MapTriggerData>> m_lisTimeTrigger;
    int32_t m_maxConditionSec = 0;
    bool m_bTimerCountdown = true;
    int32_t m_battleLastSec = 0;
};

}  // namespace Zorlo
