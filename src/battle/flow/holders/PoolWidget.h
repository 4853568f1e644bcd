/// A battle's pools.
#pragma once

#include "battle/flow/holders/LHolder.h"
#include "framework/core/pools/ArrayPool.h"
#include "framework/core/pools/XObjectPool.h"

namespace Zorlo {

class IXData;

class PoolWidget final : public IHolderWidget {
public:
    // Reads the logic holder's script pool at once, so the root must have made its logic holder
    // first.
    explicit PoolWidget(RootHolder& root)
        : m_objectPool(root.LogicHolder(), &root.LogicHolder().ScriptPool()) {}

    // Only the object pool follows the battle. The two array pools are neither begun nor ended, so
    // what they hold carries over to the next battle.
    void DoBegin() override { m_objectPool.DoBegin(); }
    void DoEnd() override { m_objectPool.DoEnd(); }

    XObjectPool& ObjectPool() { return m_objectPool; }
    ArrayPool<std::shared_ptr<IXData>>& IXDataArray() { return m_ixDataArray; }
    ArrayPool<int32_t>& IntArray() { return m_intArray; }

private:
    static constexpr size_t kLongestDataArray = 512;
    static constexpr size_t kLongestIntArray = 128;
    static constexpr size_t kArraysPerSize = 8;

    ArrayPool<std::shared_ptr<IXData>> m_ixDataArray{kLongestDataArray, kArraysPerSize};
    ArrayPool<int32_t> m_intArray{kLongestIntArray, kArraysPerSize};
    XObjectPool m_objectPool;
};

}  // namespace Zorlo
