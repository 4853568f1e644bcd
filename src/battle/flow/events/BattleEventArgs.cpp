/*
 * Counts the holders of an event record, hands it back to its pool at the last release, and
 * tallies per thread the records taken.
 */
#include "battle/flow/events/BattleEventArgs.h"

namespace Zorlo {

namespace {
thread_local int64_t t_taken = 0;
}

int64_t BattleEventArgs::TakenOnThisThread() { return t_taken; }

void BattleEventArgs::CountTaken() { ++t_taken; }

void BattleEventArgs::Renew() {
    m_refCount = 0;
    m_releaseTimeMS = 0;
}

void BattleEventArgs::Release() {
    if (m_refCount == 0 || --m_refCount > 0)
        return;
    m_releaseTimeMS = m_holder.NowTimeMS();
    m_holder.ObjectPool().ReturnObject(shared_from_this());
}

}  // namespace Zorlo
