/// The value pool: the numbered slots in which a thread's LRV values park what they refer to.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "script/values/ScriptReferent.h"

namespace Zorlo {

class LRVHeap {
public:
    static constexpr int32_t InitCapacity = 512;
    static constexpr int32_t AutoIncCapacity = 128;
    /// Reads as null, and may be removed, without a complaint.
    static constexpr int32_t kNoSlot = -1;
    /// The numbers below kNoSlot are the call slots (see PushCallSlot), counting down from here.
    static constexpr int32_t kFirstCallSlot = -2;

    /// The calling thread's pool.
    static LRVHeap& share();

    LRVHeap();

    /// Takes the lowest free slot. Null is a value like any other.
    int32_t Add(ObjectRef value);
    /// Logs and gives null for a slot that is not taken. The reference holds until the pool next changes.
    const ObjectRef& GetObj(int32_t index) const;
    /// A slot that is free already stays so.
    void Remove(int32_t index);
    /// Every value that still has a slot goes stale.
    void Clear();

    /// A slot for a referent that the caller keeps until it pops the slot, as the interpreter keeps a
    /// built-in's arguments for the length of the call. It costs no search of the flags, and the caller keeps
    /// its share of the object: the slot holds its address. Such slots are taken and popped in the order of a
    /// stack; Remove lets go of the object at once, as for any slot, and Clear leaves them be.
    int32_t PushCallSlot(ObjectRef& referent) {
        m_callSlots.push_back(&referent);
        return kFirstCallSlot - static_cast<int32_t>(m_callSlots.size() - 1);
    }
    /// How many call slots are taken: what a caller gives to PopCallSlots to pop the ones it took after.
    size_t CallSlotCount() const { return m_callSlots.size(); }
    void PopCallSlots(size_t count) { m_callSlots.resize(count); }

    /// The lowest slot not marked as occupied, growing the pool if there is none.
    int32_t FetchFree();
    void SetBit(int32_t index, bool bOccupy);

    void DoBegin() {}
    void DoEnd() { Clear(); }

    /// How many slots are taken.
    int32_t Count() const;
    int32_t Capacity() const;

    /// A script runs on this thread, of whichever battle, or an argument list is alive: someone holds slots
    /// of the pool and gives them back when the call returns, so the pool must not be cleared meanwhile.
    static bool IsInUse() { return s_users > 0; }

    /// Counts as a user of the calling thread's pool for as long as it lives.
    class Use {
    public:
        Use() { ++s_users; }
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;
        ~Use() { --s_users; }
    };

private:
    static inline thread_local int32_t s_users = 0;

    /// The place of a call slot among m_callSlots; beyond them for any number that is not one.
    static size_t CallIndex(int32_t index) {
        return index <= kFirstCallSlot ? static_cast<size_t>(kFirstCallSlot - static_cast<int64_t>(index))
                                       : SIZE_MAX;
    }

    std::vector<uint32_t> m_flags;                 ///< A bit for each slot, set while it is taken.
    std::vector<std::optional<ObjectRef>> m_pool;  ///< Never shrinks, so slot numbers stay put.
    /// The referents of the call slots, by their numbers counted from kFirstCallSlot down; null once removed.
    std::vector<ObjectRef*> m_callSlots;
};

}  // namespace Zorlo
