/// A built-in's arguments as the interpreter hands them over: the values that its operands gave, kept here
/// for the length of the call, and the LRVs of the span that refer to them. A referent takes a call slot of
/// the thread's LRVHeap instead of one of its numbered slots, so the call neither searches the pool's flags
/// nor copies a share of the object; what the span's readers see is the same.
///
///     LRVCallRun args;
///     for (const LMidVal& arg : m_args)
///         args.Add(arg.CalcuValue(script, target, lco, rc));
///     handler(script, target, &lco, rc, args.Length(), args);
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "script/values/LRVSpan.h"

namespace Zorlo {

class LRVCallRun {
public:
    /// The arguments after these take slots of the pool, as any other LRV does.
    static constexpr size_t kKeptCapacity = 16;

    LRVCallRun() : m_heap(LRVHeap::share()), m_firstCallSlot(m_heap.CallSlotCount()) {}
    LRVCallRun(const LRVCallRun&) = delete;
    LRVCallRun& operator=(const LRVCallRun&) = delete;

    // The call slots go first, so that no one finds a referent while it dies; then the referents die in the
    // order of the arguments, as the pool gave them back.
    ~LRVCallRun() {
        m_heap.PopCallSlots(m_firstCallSlot);
        std::destroy_n(m_kept, std::min(m_size, kKeptCapacity));
        if (m_size > kKeptCapacity) [[unlikely]]
            ResetOverflow();
    }

    /// Spans taken earlier do not survive this.
    void Add(LRObj&& value) {
        if (m_size >= kKeptCapacity) [[unlikely]]
            return Overflow(LRV(value));
        LRObj& kept = *std::construct_at(m_kept + m_size, std::move(value));
        LRV& view = m_views[m_size++];
        // The same test, and its complaint of an undefined value, as LRV's own conversion.
        view = kept.IsValueType() ? LRV(kept.rvType, kept.value)
                                  : LRV(kept.rvType, m_heap.PushCallSlot(kept.obj));
    }

    int32_t Length() const { return static_cast<int32_t>(m_size); }
    LRVSpan span() { return std::span(m_size > kKeptCapacity ? m_overflow.data() : m_views, m_size); }
    operator LRVSpan() { return span(); }

private:
    [[gnu::cold]] void Overflow(LRV value);
    [[gnu::cold]] void ResetOverflow();

    // First, so that the pool counts as in use until the slots have been given back.
    LRVHeap::Use m_use;
    LRVHeap& m_heap;
    size_t m_firstCallSlot;
    size_t m_size = 0;
    union {  // Left uninitialized, since most calls have two or three arguments.
        LRObj m_kept[kKeptCapacity];
    };
    union {
        LRV m_views[kKeptCapacity];
    };
    std::vector<LRV> m_overflow;  ///< All of the views, once they no longer fit.
};

}  // namespace Zorlo
