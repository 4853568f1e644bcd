#include "battle/flow/events/BattleEventArgs.h"

namespace Zorlo {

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
