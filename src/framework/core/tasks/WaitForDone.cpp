/*
 * Polls a done flag against a limit in real time, and either one ends the wait.
 */
#include "framework/core/tasks/WaitForDone.h"

#include "engine/platform/Time.h"

namespace Zorlo {
namespace {

float RealTime() { return static_cast<float>(Engine::Time::RealSeconds()); }

}  // namespace

WaitForDone::WaitForDone(int32_t timeout, TimeoutHandler onTimeout)
    : m_onTimeout(std::move(onTimeout)), m_creatTime(RealTime()), m_timeout(timeout), m_isUseTimeOut(true) {}

bool WaitForDone::keepWaiting() {
    // Tested before m_isDone, so work that was done but is polled too late still counts as timed
    // out. With a timeout of 5, an age of exactly 5 is not late yet.
    m_isTimeout = m_isUseTimeOut && RealTime() - m_creatTime > static_cast<float>(m_timeout);
    if (!m_isTimeout)
        return !m_isDone;
    if (m_onTimeout)
        m_onTimeout(*this);
    return false;
}

void WaitForDone::ReSet() {
    m_isDone = false;
    m_isTimeout = false;
    m_creatTime = RealTime();
}

}  // namespace Zorlo
