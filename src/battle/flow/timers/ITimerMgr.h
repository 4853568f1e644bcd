/// The clock of one time axis of a battle, and the timers that run on it. It reads no real clock: time is
/// what its holder feeds it.
#pragma once

#include <cstdint>

#include "engine/base/Delegate.h"
#include "framework/core/pools/IHolderWidget.h"

namespace Zorlo {

class ITimerMgr : public IHolderWidget, public IHolderWidgetMove {
public:
    /// The number of runs, and the sum of their lengths.
    virtual int32_t NowFrame() const = 0;
    virtual int32_t NowTimeMS() const = 0;
    virtual int32_t NowSecond() const = 0;
    /// The time that never comes.
    virtual int32_t AlongTimeMS() const = 0;
    /// The length of a logic frame.
    virtual int32_t SyncIntervalMS() const = 0;

    /// The timer's key, or 0 when `timeoutMS` is below 1. A `maxCnt` below 1 means without end. The timer
    /// joins the others at the end of the current or next run, and counts time from the run after that.
    virtual int32_t RegisterTimer(int32_t timeoutMS, Action callback, int32_t maxCnt) = 0;
    virtual bool UnregisterTimer(int32_t timerKey) = 0;

    virtual void OnRun(int32_t deltaTimes) = 0;
    /// Changes the frame count and not the time.
    virtual void GotoFrame(int32_t frame) = 0;
};

}  // namespace Zorlo
