/// The main thread's timers outside battle. They advance with the frames, and all end at a logout.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/Delegate.h"
#include "framework/core/modules/XModule.h"
#include "framework/core/timers/IXTimer.h"

namespace Zorlo {

class XTimer;

class XTimerMgr final : public XModule {
public:
    /// Calls `action` every `interval` ms, `maxCnt` times (0: without limit). With `immediately` the first of
    /// those calls is made here, and its error reaches the caller.
    std::shared_ptr<IXTimer> AddTimer(int32_t interval, Action action, int32_t maxCnt,
                                      bool immediately = false);
    void StartTimeDelay(float delaySeconds, Action action);

    void OnRun(int32_t deltaTimeMs);

    void OnLogout() override;
    bool KillInstance() override { return false; }

private:
    void RunTimer(size_t index, int32_t deltaTimeMs);

    std::vector<std::shared_ptr<XTimer>> m_timerList;  ///< During a run, null where a timer has ended.
};

}  // namespace Zorlo
