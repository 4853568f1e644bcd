/// Calls an action at intervals of frame time. It never catches up: time beyond the interval is dropped.
#pragma once

#include <string>

#include "engine/base/Delegate.h"
#include "framework/core/timers/IXTimer.h"

namespace Zorlo {

enum class XTimerStatus { STOP, RUNNING, PAUSE };

class XTimer final : public IXTimer {
public:
    /// A duration of 0 or less calls in every frame; a count of 0 or less has no limit.
    XTimer(int32_t durationMS, Action callback, int32_t maxCnt);

    void Stop() override { Change(XTimerStatus::RUNNING, XTimerStatus::STOP); }
    void Pause() override { Change(XTimerStatus::RUNNING, XTimerStatus::PAUSE); }
    void Resume() override { Change(XTimerStatus::PAUSE, XTimerStatus::RUNNING); }
    void Reset() override { m_pastTimeMS = 0; }
    /// Stops it whatever its status, and drops the action.
    void Release();

    /// False when the timer is over.
    bool OnRun(int32_t deltaTimeMS);

    std::string ToString() const;

private:
    void Change(XTimerStatus from, XTimerStatus to);

    int32_t m_duration;
    Action m_callback;
    int32_t m_maxCnt;
    int32_t m_curCnt = 0;
    int64_t m_pastTimeMS = 0;
    XTimerStatus m_status = XTimerStatus::RUNNING;
};

}  // namespace Zorlo
