/// The state of the running game that every layer may ask about: where the start-up stands, the process and
/// server clocks, the pause of battle logic and the frame rate. framework/app drives it. Main thread only.
#pragma once

#include <chrono>

#include "engine/base/Enum.h"
#include "framework/core/XFSMMgr.h"

namespace Zorlo {

/// The start-up runs through these in order, and again after every logout.
ZORLO_ENUM(XEState, None, InitAssets, LoadZorloPBData, LoadZorloLanguage, LoadHotfixDll, LoadJsonScript,
           LoadZHotfixData, PrepareLogin, LoginSuccAndGameRunning);

class GameEngine {
public:
    XFSMMgr<XEState>& StartupMachine() { return m_fsmMgr; }
    XEState CurrentState() const { return m_fsmMgr.GetRightStateID(); }
    /// An error in a step fails the start-up, and reaches the caller.
    void RunStartupMachine();

    /// Requests the state after `state`.
    void DoneState(XEState state);
    void DidLoadHotfixDllReady() { DoneState(XEState::LoadHotfixDll); }
    void DidHotfixDataComplete() { DoneState(XEState::LoadZHotfixData); }
    void DidLoginSucc() { DoneState(XEState::PrepareLogin); }
    /// The current state cannot finish, and has logged why. The frame loop goes on.
    void DidFailToStart() { m_hasFailedToStart = true; }
    bool HasFailedToStart() const { return m_hasFailedToStart; }

    bool IsEngineReady() const { return m_isEngineReady; }
    /// The end of the boot: the process clock counts from here, and is never reset.
    void BecomeReady();

    /// Reads the process clock. Once per frame, so that no time is lost or counted twice.
    void ReadClock();
    int64_t PastMS() const { return m_pastMS; }
    int32_t DeltaMS() const { return m_deltaMS; }

    /// Server times are in seconds. Before the first update the server clock counts from the start.
    void UpdateServerTime(int32_t serverTime);
    int32_t GetServerTimeNow() const { return m_serverTime + PastSeconds() - m_localTime; }
    void UpdateServerOpenTime(int32_t time) { m_serverOpenTime = time; }
    int32_t GetServerOpenTime() const { return m_serverOpenTime; }

    /// Pauses battle logic for a day, or ends the pause.
    void SetPause(bool isPause);
    void SetPause(int32_t pauseTimeMS);
    bool TogglePause();
    /// Ends a pause whose time is up, and tells whether battle logic is still paused.
    bool UpdatePause();

    void OnApplicationPause(bool isPause) { m_applicationPauseTimeMS = isPause ? m_pastMS : 0; }
    /// PastMS when the application went to the background; 0 in the foreground.
    int64_t GetApplicationPauseTimeMS() const { return m_applicationPauseTimeMS; }
    void OnApplicationQuit();

    void SetFrameRate(int32_t frameRate);
    void ResetFrameRate();

private:
    int32_t PastSeconds() const { return static_cast<int32_t>(m_pastMS / 1000); }

    XFSMMgr<XEState> m_fsmMgr;
    bool m_isEngineReady = false;
    bool m_hasFailedToStart = false;
    std::chrono::nanoseconds m_stopwatchStart{};
    int64_t m_pastMS = 0;
    int32_t m_deltaMS = 0;
    int32_t m_serverTime = 0;
    int32_t m_localTime = 0;  ///< PastSeconds when m_serverTime arrived.
    int32_t m_serverOpenTime = 0;
    int64_t m_pauseEndTimeMS = 0;
    bool m_isPause = false;
    int64_t m_applicationPauseTimeMS = 0;
};

}  // namespace Zorlo
