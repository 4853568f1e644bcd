/*
 * Keeps the start-up machine, the process and server clocks, the battle pause and the frame rate.
 * ReadClock sets m_pastMS, and the pause and the server time are worked out from it, so they agree
 * within a frame. BecomeReady has to come before the first ReadClock, because it sets the origin
 * that the clock counts from.
 */
#include "framework/core/facades/GameEngine.h"

#include "engine/platform/Clock.h"
#include "engine/platform/Settings.h"
#include "engine/platform/Time.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/facades/XInterface.h"
#include "math/MathX.h"
#include "math/XDefine.h"

namespace Zorlo {

namespace {

constexpr int32_t kOneDayMS = 86'400'000;
constexpr int32_t kQualityLevel = 5;

/// On a 60 Hz screen only these two rates can follow the refresh.
int32_t VSyncCountFor(int32_t frameRate) {
    switch (frameRate) {
        case 30: return 2;
        case 60: return 1;
        default: return 0;
    }
}

}  // namespace

void GameEngine::RunStartupMachine() {
    try {
        m_fsmMgr.OnRun();
    } catch (const std::exception&) {
        // The flag is set before the error goes on, so whoever catches it already sees
        // HasFailedToStart.
        DidFailToStart();
        throw;
    }
}

void GameEngine::DoneState(XEState state) {
    m_hasFailedToStart = false;
    // Relies on the order of XEState: PrepareLogin requests LoginSuccAndGameRunning. The last
    // state has no successor, so it is not a valid argument.
    m_fsmMgr.GotoState(static_cast<XEState>(static_cast<int32_t>(state) + 1));
}

void GameEngine::BecomeReady() {
    m_isEngineReady = true;
    m_stopwatchStart = Engine::Time::GetClock().Elapsed();
}

void GameEngine::ReadClock() {
    const int64_t elapsed =
        (Engine::Time::GetClock().Elapsed() - m_stopwatchStart) / std::chrono::milliseconds(1);
    // The difference of whole totals carries fractions over: 16.7 ms and then 33.4 ms read as 16
    // and 33, so the deltas are 16 and 17.
    m_deltaMS = static_cast<int32_t>(elapsed - m_pastMS);
    m_pastMS = elapsed;
}

void GameEngine::UpdateServerTime(int32_t serverTime) {
    m_serverTime = serverTime;
    // If server time 1000 arrives at second 20, GetServerTimeNow at second 25 gives 1000 + 25 - 20
    // = 1005.
    m_localTime = PastSeconds();
}

void GameEngine::SetPause(bool isPause) {
    if (isPause)
        SetPause(kOneDayMS);
    else
        m_isPause = false;
}

void GameEngine::SetPause(int32_t pauseTimeMS) {
    // A new pause replaces the end of a running one; the times do not add up.
    m_pauseEndTimeMS = m_pastMS + pauseTimeMS;
    m_isPause = true;
}

bool GameEngine::TogglePause() {
    SetPause(!m_isPause);
    return m_isPause;
}

bool GameEngine::UpdatePause() {
    // A pause of 200 ms set at 5000 still holds at 5199 and is over at 5200.
    m_isPause = m_isPause && m_pastMS < m_pauseEndTimeMS;
    return m_isPause;
}

void GameEngine::OnApplicationQuit() { XInterface::LogoutGame(LogoutReason::ApplicationQuit); }

void GameEngine::SetFrameRate(int32_t frameRate) {
    if (frameRate == XDefine::RENDER_FRAME_RATE)
        return;
    Engine::EngineSettings& settings = Engine::Settings();
    if (!XInterface::isLowMemoryDevice())
        settings.vSyncCount = VSyncCountFor(frameRate);
    settings.qualityLevel = kQualityLevel;
    settings.targetFrameRate = frameRate;
    XDefine::RENDER_FRAME_RATE = frameRate;
    // Rounds down: 60 frames a second give 16 ms and 30 give 33. The rate must be above 0.
    XDefine::DYNAMIC_MS_PER_RENDER_FRAME = MathX::FloorToInt(1000.0f / static_cast<float>(frameRate));
}

void GameEngine::ResetFrameRate() { SetFrameRate(GameConst::MaxFrameRate); }

}  // namespace Zorlo
