/// The memory of a battle's scripts, tags, routines and waits, which come and go by the thousand in every
/// battle. Their blocks are cut from large chunks and kept on a list for each size when they come back, so
/// that after its first few frames a battle, and every later battle of the same holder, takes nothing from
/// the heap for them.
///
///     std::shared_ptr<LScriptLco> lco = holder.ScriptPool().Make<LScriptLco>(...);
///
/// An object gives its block back itself when its last pointer, weak ones included, goes away, even after the
/// pool is gone: the chunks outlive the pool until every block is back. One thread at a time uses a pool and
/// everything made from it.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace Zorlo {

class ScriptPool {
    struct Store;

public:
    /// Blocks larger than this come from the heap, one by one.
    static constexpr size_t kLargestBlock = 1024;

    /// Hands out the pool's blocks, for allocate_shared and containers.
    template <class T>
    class Allocator {
    public:
        using value_type = T;

        explicit Allocator(ScriptPool& pool) : m_store(pool.m_store) {}
        template <class U>
        Allocator(const Allocator<U>& other) : m_store(other.m_store) {}

        T* allocate(size_t count) { return static_cast<T*>(Take(*m_store, count * sizeof(T))); }
        void deallocate(T* block, size_t count) { Give(m_store, block, count * sizeof(T)); }

        template <class U>
        bool operator==(const Allocator<U>& other) const {
            return m_store == other.m_store;
        }

    private:
        template <class U>
        friend class Allocator;
        static_assert(alignof(T) <= alignof(std::max_align_t));

        Store* m_store;
    };

    ScriptPool();
    ~ScriptPool();
    ScriptPool(const ScriptPool&) = delete;
    ScriptPool& operator=(const ScriptPool&) = delete;

    template <class T, class... Args>
    std::shared_ptr<T> Make(Args&&... args) {
        return std::allocate_shared<T>(Allocator<T>(*this), std::forward<Args>(args)...);
    }

    /// The blocks handed out and not yet given back.
    size_t LiveBlocks() const;
    /// The bytes of the chunks that it has cut blocks from so far; they are never given back while it lives.
    size_t ChunkBytes() const;

private:
    static void* Take(Store& store, size_t bytes);
    static void Give(Store* store, void* block, size_t bytes);

    Store* m_store;
};

}  // namespace Zorlo
