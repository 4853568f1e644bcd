/*
 * Stores the objects that a thread's LRV values refer to, found by slot number. Numbers from 0 up
 * are places in m_pool, and m_flags has a bit for each so that a free one is found quickly;
 * numbers from -2 down lead through m_callSlots to objects that the callers keep. Add and Remove
 * change the pool and its bit together, because FetchFree looks only at the bits.
 */
#include "script/values/LRVHeap.h"

#include <fmt/core.h>

#include <algorithm>
#include <bit>
#include <utility>

#include "engine/base/ProcessWide.h"
#include "framework/core/log/XLog.h"
#include "script/values/Boxed.h"

namespace Zorlo {

namespace {

constexpr int32_t kSlotsPerWord = 32;
/// Enough for the arguments of calls nested a few deep, the deepest that the sample's scripts go.
constexpr size_t kCallSlotsReserved = 64;

// GetObj returns a reference, so a failed lookup needs a null that outlives the call.
const ObjectRef kNothing;

/// A pool lives as long as its thread, but what it holds has to end with the rest of the client.
struct ClearAtReset {
    ~ClearAtReset() { LRVHeap::share().Clear(); }
};

}  // namespace

LRVHeap& LRVHeap::share() {
    thread_local LRVHeap s_share;
    return s_share;
}

// 512 slots make 16 words of flags, all clear. The pool only reserves its space, so its size still
// shows how far slots have been used.
LRVHeap::LRVHeap() : m_flags(InitCapacity / kSlotsPerWord) {
    m_pool.reserve(InitCapacity);
    m_callSlots.reserve(kCallSlotsReserved);
}

int32_t LRVHeap::Add(ObjectRef value) {
    const int32_t index = FetchFree();
    const auto position = static_cast<size_t>(index);
    if (position >= m_pool.size()) {
        ProcessWide<ClearAtReset>();
        m_pool.resize(position + 1);
    }
    // Tests the optional and not the pointer in it: a slot that holds null is taken too.
    if (m_pool[position]) {
        XLog::LogError(fmt::format("LRVHeap Add value error,  index:{0} , pool.Count:{1}{2}", index,
                                   m_pool.size(), TextOf(value.get())));
        return kNoSlot;
    }
    m_pool[position] = std::move(value);
    SetBit(index, true);
    return index;
}

const ObjectRef& LRVHeap::GetObj(int32_t index) const {
    // A negative number becomes a huge size_t, so call slots and kNoSlot fail the pool's size test
    // and reach the branches below.
    const auto position = static_cast<size_t>(index);
    if (position < m_pool.size()) {
        if (m_pool[position]) [[likely]]
            return *m_pool[position];
        XLog::LogError(fmt::format("LRVHeap.GetObj Error,value is nothing, index:{0} ", index));
    } else if (const size_t call = CallIndex(index); call < m_callSlots.size()) {
        if (m_callSlots[call]) [[likely]]
            return *m_callSlots[call];
        XLog::LogError(fmt::format("LRVHeap.GetObj Error,value is nothing, index:{0} ", index));
    } else if (index != kNoSlot) {
        XLog::LogError(fmt::format("LRVHeap.GetObj Error,index not invalid,{0} ", index));
    }
    return kNothing;
}

// Here and in Clear, an object dies only once the pool is in order: its destructor may use the pool.
void LRVHeap::Remove(int32_t index) {
    const auto position = static_cast<size_t>(index);
    if (position < m_pool.size()) {
        const std::optional<ObjectRef> leaving = std::exchange(m_pool[position], std::nullopt);
        SetBit(index, false);
    } else if (const size_t call = CallIndex(index); call < m_callSlots.size()) {
        // The entry stays in the stack as null until its call pops it, so the other call slots
        // keep their numbers and a second Remove does nothing.
        if (ObjectRef* const held = std::exchange(m_callSlots[call], nullptr))
            const ObjectRef leaving = std::exchange(*held, nullptr);
    } else if (index != kNoSlot) {
        XLog::LogError(fmt::format("LRVHeap.Remove Error,index not invalid,{0} ", index));
    }
}

// The calls under way keep their slots: they pop them when they return.
void LRVHeap::Clear() {
    LRVHeap fresh;
    fresh.m_callSlots = std::move(m_callSlots);
    const LRVHeap leaving = std::exchange(*this, std::move(fresh));
}

int32_t LRVHeap::FetchFree() {
    size_t word = 0;
    while (word < m_flags.size() && m_flags[word] == UINT32_MAX)
        ++word;
    // With all 512 slots taken, word is 16 and four words are added. They start at zero, so the
    // next slot is 512.
    if (word == m_flags.size())
        m_flags.resize(word + AutoIncCapacity / kSlotsPerWord);
    // The count of low set bits is the place of the first clear one: if word 0 is full and word 1
    // is 0b0111, the slot is 32 + 3 = 35.
    return static_cast<int32_t>(word) * kSlotsPerWord + std::countr_one(m_flags[word]);
}

void LRVHeap::SetBit(int32_t index, bool bOccupy) {
    if (index < 0) {
        XLog::LogError(fmt::format("LRVHeap Set value error, index < 0 ,{0} {1}", index, BoolText(bOccupy)));
        return;
    }
    const auto word = static_cast<size_t>(index / kSlotsPerWord);
    if (word >= m_flags.size()) {
        XLog::LogError(
            fmt::format("LRVHeap Set value error, index invalid {0},{1} {2}", word, index, m_flags.size()));
        return;
    }
    // The remainder is taken before the shift: slot 35 is bit 3 of word 1.
    const uint32_t bit = 1u << index % kSlotsPerWord;
    m_flags[word] = bOccupy ? m_flags[word] | bit : m_flags[word] & ~bit;
}

// Slots that hold null count as taken; call slots are not counted.
int32_t LRVHeap::Count() const {
    return static_cast<int32_t>(
        std::ranges::count_if(m_pool, [](const auto& slot) { return slot.has_value(); }));
}

int32_t LRVHeap::Capacity() const { return static_cast<int32_t>(m_flags.size()) * kSlotsPerWord; }

}  // namespace Zorlo
