/*
 * The last Release sends an object back to its holder's pool, and Renew readies it for the next
 * user.
 */
#include "framework/core/pools/XPoolable.h"

#include "framework/core/log/XLogInAbstract.h"
#include "framework/core/pools/XObjectPool.h"

namespace Zorlo {

void XPoolable::Renew() {
    m_releaseTime = 0;
    m_bRelease = false;
    if (std::exchange(m_refCount, 0) != 0)
        m_holder.Logger().LogError("XPoolable Error,Init refCount is not zero");
}

void XPoolable::Release() {
    if (m_refCount == 0 || --m_refCount > 0)
        return;
    // Stamped before the return, because the pool's sweep measures idle time from it.
    m_releaseTime = m_holder.NowTimeMS();
    m_bRelease = true;
    m_holder.ObjectPool().ReturnObject(shared_from_this());
}

}  // namespace Zorlo
