#include "framework/core/timers/XTimerMgr.h"

#include "framework/core/timers/XTimer.h"
#include "math/MathX.h"

namespace Zorlo {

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

// A timer added during the run is reached in it, unless it was added by the last one: so a timer that
// renews itself cannot hold the frame for ever.
void XTimerMgr::OnRun(int32_t deltaTimeMs) {
    bool wasLast = false;
    for (size_t i = 0; !wasLast && i < m_timerList.size(); ++i) {
        wasLast = i + 1 == m_timerList.size();
        const std::shared_ptr<XTimer> timer = m_timerList[i];
        if (!timer || timer->OnRun(deltaTimeMs))
            continue;
        if (i < m_timerList.size() && m_timerList[i] == timer)
            m_timerList[i] = nullptr;
        timer->Release();
    }
    std::erase(m_timerList, nullptr);
}

void XTimerMgr::OnLogout() {
    for (const auto& timer : std::exchange(m_timerList, {})) {
        if (timer)
            timer->Release();
    }
}

}  // namespace Zorlo
