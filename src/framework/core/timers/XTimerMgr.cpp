#include "framework/core/timers/XTimerMgr.h"

#include <algorithm>

#include "framework/core/timers/XTimer.h"
#include "math/MathX.h"

namespace Zorlo {

namespace {

/// Two timers that renew themselves keep each other from being the last, and would hold the frame for ever.
constexpr int32_t kMostRoundsPerRun = 8;

}  // namespace

std::shared_ptr<IXTimer> XTimerMgr::AddTimer(int32_t interval, Action action, int32_t maxCnt,
                                             bool immediately) {
    const bool isUsedUp = immediately && maxCnt == 1;
    if (immediately) {
        action();
        maxCnt = maxCnt > 0 ? maxCnt - 1 : 0;
    }
    auto timer = std::make_shared<XTimer>(interval, std::move(action), maxCnt);
    if (isUsedUp)
        timer->Stop();
    return m_timerList.emplace_back(std::move(timer));
}

void XTimerMgr::StartTimeDelay(float delaySeconds, Action action) {
    AddTimer(MathX::FixToInt(delaySeconds * 1000.0f), std::move(action), 1);
}

// The timers added during a round make up the next round of the same run, unless only the last one added any.
void XTimerMgr::OnRun(int32_t deltaTimeMs) {
    size_t next = 0;
    bool wasLast = false;
    for (int32_t round = 0; round < kMostRoundsPerRun && !wasLast; ++round) {
        for (const size_t end = m_timerList.size(); next < std::min(end, m_timerList.size()); ++next) {
            wasLast = next + 1 == m_timerList.size();
            RunTimer(next, deltaTimeMs);
        }
    }
    std::erase(m_timerList, nullptr);
}

void XTimerMgr::RunTimer(size_t index, int32_t deltaTimeMs) {
    const std::shared_ptr<XTimer> timer = m_timerList[index];
    if (!timer || timer->OnRun(deltaTimeMs))
        return;
    // A logout during the call has emptied the list.
    if (index < m_timerList.size() && m_timerList[index] == timer)
        m_timerList[index] = nullptr;
    timer->Release();
}

void XTimerMgr::OnLogout() {
    for (const auto& timer : std::exchange(m_timerList, {})) {
        if (timer)
            timer->Release();
    }
}

}  // namespace Zorlo
