/// The storage behind an LRVSpan: an argument list on the caller's stack, which gives its slots back when it
/// goes out of scope.
///
///     scriptMgr.TryStartTaskTag(key, "hit", LRVRun{Shared(target), damage, position});
#pragma once

#include <initializer_list>

#include "script/values/LROArray.h"

namespace Zorlo {

class LRVRun {
public:
    /// Only a longer list allocates.
    static constexpr size_t kInlineCapacity = 16;

    LRVRun() {}
    LRVRun(std::initializer_list<LRObj> values) : LRVRun() { AddAll(values); }
    explicit LRVRun(const LROArray& values) : LRVRun() { AddAll(values.ToArray()); }
    explicit LRVRun(std::span<const LRObj> values) : LRVRun() { AddAll(values); }
    /// Throws NullError for a null item.
    explicit LRVRun(std::span<const std::shared_ptr<IXData>> values);
    static LRVRun ConvertFromDangerous(const LROArray& values) { return LRVRun(values); }

    LRVRun(const LRVRun&) = delete;
    LRVRun& operator=(const LRVRun&) = delete;
    ~LRVRun() { span().Reset(); }

    /// Spans taken earlier do not survive this.
    void Add(const LRObj& value) { Adopt(LRV(value)); }

    int32_t Length() const { return static_cast<int32_t>(m_size); }
    LRVSpan span() { return std::span(m_size > kInlineCapacity ? m_overflow.data() : m_inline, m_size); }
    operator LRVSpan() { return span(); }

private:
    void AddAll(std::span<const LRObj> values) {
        for (const LRObj& value : values)
            Add(value);
    }

    void Adopt(LRV value) {
        if (m_size < kInlineCapacity) [[likely]]
            std::construct_at(m_inline + m_size, value);
        else
            Overflow(value);
        ++m_size;
    }

    void Overflow(LRV value);

    // First, so that the pool counts as in use until the slots have been given back.
    LRVHeap::Use m_use;
    union {  // Left uninitialized, since most calls use two or three of them.
        LRV m_inline[kInlineCapacity];
    };
    size_t m_size = 0;
    std::vector<LRV> m_overflow;  ///< All of the values, once they no longer fit.
};

}  // namespace Zorlo
