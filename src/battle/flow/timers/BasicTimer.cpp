/*
 * Gathers the run lengths fed to OnRun and calls back whenever they reach the duration, until the
 * allowed count is used up. Init must succeed before the first run, and a reused timer needs Renew
 * before Init, which leaves the firing count and the stop flag alone.
 */
#include "battle/flow/timers/BasicTimer.h"

#include <limits>

#include "battle/flow/holders/RootHolder.h"
#include "framework/core/log/XLogInAbstract.h"

namespace Zorlo {

void BasicTimer::Renew(int32_t key) {
    m_callback = nullptr;
    m_key = key;
    m_duration = 1;
    m_addUpTimeMS = 0;
    m_curCnt = 0;
    m_maxCnt = 1;
    m_bStop = false;
}

bool BasicTimer::Init(int32_t duration, Action callback, int32_t maxCnt) {
    if (duration < 1) {
        m_holder.Logger().LogError("BasicTimer.Init Error,timeroutMS smaller than 1, timeoutMS:" +
                                   std::to_string(duration));
        return false;
    }
    m_duration = duration;
    m_addUpTimeMS = 0;
    m_maxCnt = maxCnt > 0 ? maxCnt : std::numeric_limits<int32_t>::max();
    m_callback = std::move(callback);
    return true;
}

bool BasicTimer::OnRun(int32_t deltaTimes) {
    if (m_bStop)
        return false;
    m_addUpTimeMS += deltaTimes;
    if (m_addUpTimeMS < m_duration)
        return true;

    m_addUpTimeMS = 0;
    // Counted before the call, so a callback that throws has still used up one firing.
    ++m_curCnt;
    Fire();
    if (m_curCnt < m_maxCnt)
        return true;
    // Drops the callback at once, and with it whatever it captured.
    Release();
    return false;
}

void BasicTimer::Release() {
    m_bStop = true;
    m_callback = nullptr;
}

// An error that escaped would leave the frame half run.
void BasicTimer::Fire() {
    try {
        if (m_callback)
            m_callback();
    } catch (const std::exception& error) {
        m_holder.Logger().LogError(fmt::format("BasicTimer {} failed: {}", m_key, DescribeError(error)));
    }
}

}  // namespace Zorlo
