/// The clock and the timers of one time axis. A callback may register and unregister timers.
#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "battle/flow/timers/ITimerMgr.h"
#include "framework/core/containers/XSafeLoop.h"
#include "framework/core/events/TimeAxis.h"
#include "math/XDefine.h"

namespace Zorlo {

class BasicTimer;
class RootHolder;

class BasicTimerMgr final : public ITimerMgr {
public:
    BasicTimerMgr(RootHolder& holder, TimeAxis timerType);

    /// Drops every timer. A logic clock goes back to 0, however the last battle was left; the view's clocks
    /// count on, because the tutorial's waits last across battles.
    void DoBegin() override;
    void DoEnd() override;
    /// A solo's manager hands its timers over with their keys and their gathered time.
    void MoveToNormalHolder() override;

    int32_t NowFrame() const override { return m_nowFrame; }
    int32_t NowTimeMS() const override { return m_addUpTimeMS; }
    int32_t NowSecond() const override;
    int32_t AlongTimeMS() const override { return std::numeric_limits<int32_t>::max(); }
    int32_t SyncIntervalMS() const override { return XDefine::UNIT_MS_PER_FRAME; }

    int32_t RegisterTimer(int32_t timeoutMS, Action callback, int32_t maxCnt) override;
    bool UnregisterTimer(int32_t timerKey) override { return m_loopCollection.UnregisterItem(timerKey); }

    void OnRun(int32_t deltaTimes) override;
    void GotoFrame(int32_t frame) override { m_nowFrame = frame; }

private:
    ITimerMgr* NormalTimerMgr() const;
    /// One of the timers made before that no loop holds any more, renewed, or else a new one.
    std::shared_ptr<BasicTimer> TakeTimer(int32_t key);
    /// What the timers that no loop holds any more still hold goes.
    void ForgetSpareCallbacks();

    RootHolder& m_holder;
    const TimeAxis m_timerType;
    int32_t m_addUpTimeMS = 0;
    int32_t m_nowFrame = 0;
    /// Every timer that this manager has made, for reuse in this battle and the next: one that only this
    /// list holds is spare.
    std::vector<std::shared_ptr<BasicTimer>> m_timers;
    size_t m_nextSpare = 0;  ///< Where the search for a spare one starts.
    XSafeLoop<int32_t> m_loopCollection;
};

}  // namespace Zorlo
