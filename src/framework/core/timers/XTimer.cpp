#include "framework/core/timers/XTimer.h"

#include <fmt/core.h>

#include <algorithm>

#include "framework/core/log/XLog.h"

namespace Zorlo {

XTimer::XTimer(int32_t durationMS, Action callback, int32_t maxCnt)
    : m_duration(durationMS), m_callback(std::move(callback)), m_maxCnt(std::max(maxCnt, 0)) {}

void XTimer::Release() {
    m_status = XTimerStatus::STOP;
    m_callback = nullptr;
}

bool XTimer::OnRun(int32_t deltaTimeMS) {
    if (m_status != XTimerStatus::RUNNING)
        return m_status == XTimerStatus::PAUSE;
    if (m_duration > 0) {
        m_pastTimeMS += deltaTimeMS;
        if (m_pastTimeMS < m_duration)
            return true;
        m_pastTimeMS = 0;
    }

    try {
        m_callback();
    } catch (const std::exception& error) {
        XLog::LogError("XTimer.OnRun Error", error);
        return false;
    }
    return m_maxCnt == 0 || ++m_curCnt < m_maxCnt;
}

std::string XTimer::ToString() const { return fmt::format("duration:{},maxCnt:{}", m_duration, m_maxCnt); }

void XTimer::Change(XTimerStatus from, XTimerStatus to) {
    if (m_status == from)
        m_status = to;
}

}  // namespace Zorlo
