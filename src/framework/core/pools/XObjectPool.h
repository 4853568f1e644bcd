/// A battle's pool of short-lived objects: one first-in, first-out queue for each pooled class.
#pragma once

#include <array>

#include "framework/core/pools/IHolderWidget.h"
#include "framework/core/pools/IXObjectPool.h"

namespace Zorlo {

class XObjectPool final : public IXObjectPool, public IHolderWidget {
public:
    /// The most objects kept for one key.
    static constexpr int32_t Capacity = 128;
    static constexpr int32_t TypeCount = 40;

    /// The objects that it makes take the blocks of `blocks`, or of the heap for null. A block comes back
    /// when its object ends, so that objects let go of at a battle's start or by the sweep leave their
    /// memory for the next ones.
    explicit XObjectPool(IPoolHolder& holder, ScriptPool* blocks = nullptr);
    ~XObjectPool() override;

    /// Looks at the oldest object of one queue, the queues in turn.
    void OnRun(int32_t deltaTimeMS) override;
    /// A full queue lets the object go, without its Destroy.
    void ReturnObject(std::shared_ptr<IXPoolable> obj) override;

    /// Both let every object go, without its Destroy.
    void DoBegin() override { Clear(); }
    void DoEnd() override { Clear(); }

private:
    class Queue;

    std::shared_ptr<IXPoolable> TakeOrCreate(int32_t poolKey, Factory create) override;
    void Clear();

    IPoolHolder& m_holder;
    ScriptPool* m_blocks;
    /// Each is made at its key's first return, and kept when the pool lets its objects go.
    std::array<std::unique_ptr<Queue>, TypeCount> m_poolQueue;
    int32_t m_nextPoolIndex = 0;
};

}  // namespace Zorlo
