/// Objects of one type for reuse, which any thread may take and give back without a lock. The pool makes
/// them in chunks as it needs them, up to kLimit in all; past that Take answers null and the caller makes
/// its own. An object keeps what it held when it was given back: the taker sets it up afresh. Objects live
/// until the pool ends, and every one must have been given back by then.
///
/// Each object starts a cache line, so that an object that fits one is read in one transfer by the thread
/// that takes it after another thread wrote it. The free objects form a stack linked by their indices; the
/// head carries a count of its changes, so that a taker whose view of the head has gone stale fails its
/// exchange instead of taking a wrong link.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

namespace Zorlo {

template <class T>
class SlotPool {
public:
    static constexpr uint32_t kChunk = 64;
    static constexpr uint32_t kChunks = 64;
    static constexpr uint32_t kLimit = kChunk * kChunks;

    SlotPool() = default;
    SlotPool(const SlotPool&) = delete;
    SlotPool& operator=(const SlotPool&) = delete;
    ~SlotPool() {
        for (std::atomic<Entry*>& chunk : m_chunks)
            delete[] chunk.load(std::memory_order_acquire);
    }

    /// A free object, or a new one; null once the pool holds kLimit and none is free.
    T* Take() {
        uint64_t head = m_head.load(std::memory_order_acquire);
        while (IndexOf(head) != kNone) {
            Entry& entry = At(IndexOf(head));
            const uint64_t next = Head(entry.nextFree.load(std::memory_order_relaxed), head);
            if (m_head.compare_exchange_weak(head, next, std::memory_order_acquire,
                                             std::memory_order_acquire))
                return &entry;
        }
        return Grow();
    }

    /// Only an object that this pool's Take answered.
    void Give(T* object) {
        Entry& entry = *static_cast<Entry*>(object);
        uint64_t head = m_head.load(std::memory_order_relaxed);
        do {
            entry.nextFree.store(IndexOf(head), std::memory_order_relaxed);
        } while (!m_head.compare_exchange_weak(head, Head(entry.index, head), std::memory_order_release,
                                               std::memory_order_relaxed));
    }

private:
    static constexpr uint32_t kNone = UINT32_MAX;

    struct alignas(64) Entry : T {
        uint32_t index = kNone;
        std::atomic<uint32_t> nextFree = kNone;
    };

    static uint32_t IndexOf(uint64_t head) { return static_cast<uint32_t>(head); }
    /// A head naming `index`, one change on from `previous`.
    static uint64_t Head(uint32_t index, uint64_t previous) { return ((previous >> 32) + 1) << 32 | index; }

    Entry& At(uint32_t index) const {
        return m_chunks[index / kChunk].load(std::memory_order_acquire)[index % kChunk];
    }

    // One chunk at a time; the others take from it as soon as its objects are given.
    T* Grow() {
        const std::scoped_lock lock(m_growing);
        if (m_made == kChunks)
            return nullptr;
        auto chunk = std::make_unique<Entry[]>(kChunk);
        for (uint32_t slot = 0; slot < kChunk; ++slot)
            chunk[slot].index = m_made * kChunk + slot;
        Entry* const entries = chunk.release();
        m_chunks[m_made++].store(entries, std::memory_order_release);
        for (uint32_t slot = 1; slot < kChunk; ++slot)
            Give(&entries[slot]);
        return &entries[0];
    }

    std::atomic<uint64_t> m_head = kNone;
    std::array<std::atomic<Entry*>, kChunks> m_chunks{};
    std::mutex m_growing;  ///< Guards m_made.
    uint32_t m_made = 0;
};

}  // namespace Zorlo
