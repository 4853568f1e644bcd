#include "battle/flow/timers/BasicTimerMgr.h"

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
    if (HasAnyFlag(m_timerType, TimeAxis::LazyAxis | TimeAxis::SoloLazy))
        m_loopCollection.Clear();
    else
        DoEnd();
}

void BasicTimerMgr::DoEnd() {
    m_loopCollection.Clear();
    m_addUpTimeMS = 0;
    m_nowFrame = 0;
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
    auto timer = std::make_shared<BasicTimer>(m_holder, key);
    if (!timer->Init(timeoutMS, std::move(callback), maxCnt)) {
        m_holder.Logger().LogError("LTimerMgr:RegisterTimer failed");
        return 0;
    }
    m_loopCollection.RegisterItem(std::move(timer));
    return key;
}

void BasicTimerMgr::OnRun(int32_t deltaTimes) {
    m_addUpTimeMS += deltaTimes;
    ++m_nowFrame;
    m_loopCollection.DoLoopOnRun(deltaTimes);
}

}  // namespace Zorlo
