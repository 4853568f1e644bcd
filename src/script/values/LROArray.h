/// An argument list that outlives its call.
#pragma once

#include <vector>

#include "framework/core/pools/ScriptPool.h"
#include "script/values/LRVSpan.h"

namespace Zorlo {

class LROArray {
public:
    LROArray() = default;
    explicit LROArray(std::vector<LRObj> values) : m_array(std::move(values)) {}
    /// The span's slots are not given back.
    explicit LROArray(LRVSpan values) {
        m_array.reserve(values.Span.size());
        for (const LRV& value : values)
            m_array.push_back(LRObj::ParseFrom(value));
    }
    static LROArray Empty() { return {}; }

    int32_t Length() const { return static_cast<int32_t>(m_array.size()); }
    /// Throw std::out_of_range.
    LRObj& operator[](int32_t index) { return m_array.at(static_cast<size_t>(index)); }
    const LRObj& operator[](int32_t index) const { return m_array.at(static_cast<size_t>(index)); }
    const std::vector<LRObj>& ToArray() const { return m_array; }

private:
    std::vector<LRObj> m_array;
};

/// Values that a script or a started tag keeps, in the blocks of its holder's pool.
using PooledValues = std::vector<LRObj, ScriptPool::Allocator<LRObj>>;

/// The span's slots are not given back.
inline PooledValues CopyToPool(LRVSpan values, ScriptPool& pool) {
    PooledValues copies{PooledValues::allocator_type(pool)};
    copies.reserve(values.Span.size());
    for (const LRV& value : values)
        copies.push_back(LRObj::ParseFrom(value));
    return copies;
}

}  // namespace Zorlo
