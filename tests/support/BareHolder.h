/// The least of a battle's holder that pools and containers run on: a pool, the global log and a clock
/// that is set by hand.
#pragma once

#include "framework/core/log/XLog.h"
#include "framework/core/pools/XObjectPool.h"

namespace Zorlo::Testing {

class BareHolder final : public IPoolHolder {
public:
    /// Its pool makes its objects in the blocks of `blocks`, or on the heap.
    explicit BareHolder(ScriptPool* blocks = nullptr)
        : m_pool(std::make_unique<XObjectPool>(*this, blocks)) {}

    XLogInAbstract& Logger() const override { return XLog::instance(); }
    XObjectPool& ObjectPool() const override { return *m_pool; }
    int32_t NowTimeMS() const override { return nowMS; }

    int32_t nowMS = 0;

private:
    std::unique_ptr<XObjectPool> m_pool;
};

}  // namespace Zorlo::Testing
