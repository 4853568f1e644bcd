/// The framework on a stepped clock, with the network manager, the heartbeat's messages, and a record of what
/// the sessions show the player.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Clock.h"
#include "framework/core/facades/XInterface.h"
#include "net/NetWindowHooks.h"
#include "net/NetworkMgr.h"
#include "net/XProto.h"
#include "net/XSession.h"
#include "support/AwaitNetIo.h"
#include "support/Fixtures.h"

namespace Zorlo::Testing {

class NetFixture : public FrameworkTest {
protected:
    NetFixture() {
        XProto::InitZorlProtos();
        NetWindowHooks& hooks = NetWindowHooks::Current();
        hooks.ShowCushion = [this] { m_shown.push_back("cushion"); };
        hooks.CloseCushion = [this] { m_shown.push_back("no cushion"); };
        hooks.ShowNotice = [this](const std::string& msg) { m_shown.push_back("notice " + msg); };
        hooks.ShowWarning = [this](const std::string& text, WarningType type,
                                   const NetWindowHooks::WarningCallback& callback) {
            m_shown.push_back("warning " + text + " " + EnumName(type));
            m_warningCallback = callback;
        };
    }

    static NetworkMgr& Mgr() { return XInterface::NetworkMgr(); }
    static int64_t Now() { return XInterface::RuntimeMS(); }

    /// One frame that lasts `ms`: the network thread starts what it was handed, the clock moves, then the
    /// sessions step and the manager dispatches as in a real frame.
    void Frame(int64_t ms) {
        ASSERT_TRUE(AwaitNetIo());
        Clock().SetStep(std::chrono::milliseconds(ms));
        StepFrames();
        Step();
    }

    /// Frames of `ms` each until the clock reads `runtimeMS`; the last one may be shorter.
    void FramesUntil(int64_t runtimeMS, int64_t ms) {
        while (Now() < runtimeMS)
            Frame(std::min(ms, runtimeMS - Now()));
    }

    /// Steps, with a real millisecond between steps for the network thread but without moving the clock,
    /// until `done` says so.
    bool PumpUntil(const std::function<bool()>& done, int maxSteps = 5000) {
        for (int step = 0; step < maxSteps && !done(); ++step) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Step();
        }
        return done();
    }

    /// The test's own sessions step as if they were in a slot before the manager's.
    void Step() {
        for (XSession* session : m_ownSessions)
            session->OnRun();
        Mgr().OnRun();
        for (XSession* session : m_ownSessions)
            session->OnRunLater();
        Mgr().OnRunLater();
    }

    static XSupState StateOf(XConnectType connType) {
        const XSession* session = Mgr().Session(connType);
        return session ? session->suptState() : XSupState::None;
    }

    /// What was shown since the last call.
    Trace TakeShown() { return std::exchange(m_shown, {}); }

    Trace m_shown;
    NetWindowHooks::WarningCallback m_warningCallback;
    std::vector<XSession*> m_ownSessions;
};

}  // namespace Zorlo::Testing
