#include "battle/flow/timers/BasicTimerMgr.h"

#include <algorithm>

#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/flow/holders/RootHolder.h"
#include "battle/flow/solo/SoloMgr.h"
#include "battle/flow/timers/BasicTimer.h"
#include "framework/core/log/XLogInAbstract.h"
#include "math/MathX.h"

namespace Zorlo {

BasicTimerMgr::BasicTimerMgr(RootHolder& holder, TimeAxis timerType)
    : m_holder(holder), m_timerType(timerType), m_loopCollection(holder) {}

void BasicTimerMgr::DoBegin() {
    if (HasAnyFlag(m_timerType, TimeAxis::LazyAxis | TimeAxis::SoloLazy)) {
        m_loopCollection.Clear();
        ForgetSpareCallbacks();
    } else {
        DoEnd();
    }
}

void BasicTimerMgr::DoEnd() {
    m_loopCollection.Clear();
    ForgetSpareCallbacks();
    m_addUpTimeMS = 0;
    m_nowFrame = 0;
}

// A clear drops the timers that were about to join without releasing them. By index, since a callback's
// end may register a timer.
void BasicTimerMgr::ForgetSpareCallbacks() {
    for (size_t index = 0; index < m_timers.size(); ++index) {
        if (m_timers[index].use_count() == 1) {
            const std::shared_ptr<BasicTimer> timer = m_timers[index];
            timer->Release();
        }
    }
}

void BasicTimerMgr::MoveToNormalHolder() {
    if (ITimerMgr* normal = NormalTimerMgr())
        m_loopCollection.MoveToNormalHolder(dynamic_cast<BasicTimerMgr&>(*normal).m_loopCollection);
}

ITimerMgr* BasicTimerMgr::NormalTimerMgr() const {
    if (HasFlags(m_timerType, TimeAxis::SoloStrict))
        return m_holder.SoloMgr().GetTimerMgr(TimeAxis::StrictAxis);
    if (HasFlags(m_timerType, TimeAxis::SoloLazy))
        return m_holder.SoloMgr().GetTimerMgr(TimeAxis::LazyAxis);
    return nullptr;
}

int32_t BasicTimerMgr::NowSecond() const {
    return MathX::FixToInt(static_cast<float>(m_addUpTimeMS) * XDefine::UNIT_SECOND_PER_MS);
}

// A refused timer has still used up its key.
int32_t BasicTimerMgr::RegisterTimer(int32_t timeoutMS, Action callback, int32_t maxCnt) {
    const int32_t key = m_holder.Core().KeyGen().GenTimerKey(m_timerType);
    const std::shared_ptr<BasicTimer> timer = TakeTimer(key);
    if (!timer->Init(timeoutMS, std::move(callback), maxCnt)) {
        m_holder.Logger().LogError("LTimerMgr:RegisterTimer failed");
        return 0;
    }
    m_loopCollection.RegisterItem(timer);
    return key;
}

// Only a few are looked at each time, from where the last search stopped, so that a manager with many timers
// running finds a spare one as quickly as one with few; the list grows a little beyond the most that run.
std::shared_ptr<BasicTimer> BasicTimerMgr::TakeTimer(int32_t key) {
    constexpr size_t kLooks = 8;
    const size_t count = m_timers.size();
    for (size_t looked = 0; looked < std::min(count, kLooks); ++looked) {
        const size_t index = (m_nextSpare + looked) % count;
        if (m_timers[index].use_count() == 1) {
            m_nextSpare = index + 1;
            std::shared_ptr<BasicTimer> timer = m_timers[index];
            timer->Renew(key);
            return timer;
        }
    }
    if (count > 0)
        m_nextSpare = (m_nextSpare + kLooks) % count;
    return m_timers.emplace_back(m_holder.LogicHolder().ScriptPool().Make<BasicTimer>(m_holder, key));
}

void BasicTimerMgr::OnRun(int32_t deltaTimes) {
    m_addUpTimeMS += deltaTimes;
    ++m_nowFrame;
    m_loopCollection.DoLoopOnRun(deltaTimes);
}

}  // namespace Zorlo
