/// The usual base of a pooled class, which then only supplies its key.
#pragma once

#include <memory>

#include "framework/core/pools/IPoolHolder.h"
#include "framework/core/pools/IXPoolable.h"

namespace Zorlo {

class XPoolable : public IXPoolable, public std::enable_shared_from_this<XPoolable> {
public:
    explicit XPoolable(IPoolHolder& holder) : m_holder(holder) {}

    void Renew() override;
    void Acquire() final { ++m_refCount; }
    /// A release too many is ignored.
    void Release() override;
    bool IsRelease() const final { return m_bRelease; }
    void Destroy() override {}
    bool NeedDestroy() const final { return m_holder.NowTimeMS() - m_releaseTime > kLongestIdleMS; }

protected:
    IPoolHolder& m_holder;

private:
    int64_t m_releaseTime = 0;
    int32_t m_refCount = 0;
    bool m_bRelease = false;
};

}  // namespace Zorlo
