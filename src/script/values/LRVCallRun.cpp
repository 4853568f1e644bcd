/*
 * Takes over when a call has more arguments than the inline storage holds.
 */
#include "script/values/LRVCallRun.h"

namespace Zorlo {

void LRVCallRun::Overflow(LRV value) {
    if (m_overflow.empty())
        m_overflow.assign(m_views, m_views + kKeptCapacity);
    m_overflow.push_back(value);
    ++m_size;
}

// The first 16 views refer to call slots, which the destructor has popped already; only the later
// ones own pool slots.
void LRVCallRun::ResetOverflow() { LRVSpan(std::span(m_overflow).subspan(kKeptCapacity)).Reset(); }

}  // namespace Zorlo
