/// The framework's share of each frame, as the client's frame loop has it: the clock, the timers, the work
/// handed over by other threads, and the lines that they logged.
#pragma once

#include "framework/core/facades/GameEngine.h"
#include "framework/core/facades/XBehaviour.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/log/XLog.h"
#include "framework/core/timers/XTimerMgr.h"

namespace Zorlo::Testing {

class CoreStep final : public XBehaviour {
    void OnUpdate() override {
        XInterface::GameEngine().ReadClock();
        XInterface::TimerMgr().OnRun(XInterface::GameEngine().DeltaMS());
        XInterface::RunMainThreadActions();
        XLog::OnRunCheck();
    }
};

}  // namespace Zorlo::Testing
