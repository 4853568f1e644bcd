/// The memory of a battle's scripts, tags, routines and waits, and of the objects that its other pools make,
/// which come and go by the thousand in every battle. Their blocks are cut from large chunks and kept on a
/// list for each size when they come back, so that after its first few frames a battle, and every later
/// battle of the same holder, takes nothing from the heap for them.
///
///     std::shared_ptr<LScriptLco> lco = holder.ScriptPool().Make<LScriptLco>(...);
///
/// An object gives its block back itself when its last pointer, weak ones included, goes away, even after the
/// pool is gone: the chunks outlive the pool until every block is back and no container is left with its
/// allocator. One thread at a time uses a pool and everything made from it.
///
/// While a battle steps, its pool is also its thread's current one, which values reach without their holder:
/// a vector's box or a table made deep inside a conversion comes from the battle's pool all the same.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace Zorlo {

class ScriptPool {
    /// What keeps the chunks: the pool itself, blocks that are out and allocators.
    struct Users {
        size_t blocks = 0;
        size_t allocators = 0;
        bool isOrphaned = false;  ///< The pool has gone.

        bool AreGone() const { return isOrphaned && blocks == 0 && allocators == 0; }
    };
    struct Store;

public:
    /// Blocks larger than this come from the heap, one by one. A battle's largest objects, its heroes and
    /// bullets, are about 2 KB.
    static constexpr size_t kLargestBlock = 4096;

    /// Hands out the pool's blocks; one made without a pool takes them from the heap. A container's contents
    /// keep their allocator when they are moved, copied or swapped. One that `holds` keeps the pool's chunks
    /// for as long as it lives, as a container that may outlive its blocks needs; the copies that
    /// allocate_shared keeps live no longer than their block.
    template <class T, bool holds>
    class BasicAllocator {
    public:
        using value_type = T;
        using propagate_on_container_copy_assignment = std::true_type;
        using propagate_on_container_move_assignment = std::true_type;
        using propagate_on_container_swap = std::true_type;
        template <class U>
        struct rebind {
            using other = BasicAllocator<U, holds>;
        };

        BasicAllocator() = default;
        explicit BasicAllocator(ScriptPool& pool) : m_users(pool.m_users) { Hold(); }
        /// The heap's for null.
        explicit BasicAllocator(ScriptPool* pool) : m_users(pool ? pool->m_users : nullptr) { Hold(); }
        BasicAllocator(const BasicAllocator& other) : m_users(other.m_users) { Hold(); }
        template <class U>
        BasicAllocator(const BasicAllocator<U, holds>& other) : m_users(other.m_users) {
            Hold();
        }
        BasicAllocator& operator=(BasicAllocator other) noexcept {
            std::swap(m_users, other.m_users);
            return *this;
        }
        ~BasicAllocator() {
            if (holds && m_users && --m_users->allocators == 0 && m_users->AreGone())
                Delete(m_users);
        }

        T* allocate(size_t count) {
            const size_t bytes = count * sizeof(T);
            return static_cast<T*>(m_users ? Take(*m_users, bytes) : ::operator new(bytes));
        }
        void deallocate(T* block, size_t count) {
            if (m_users)
                Give(*m_users, block, count * sizeof(T));
            else
                ::operator delete(block);
        }

        template <class U>
        bool operator==(const BasicAllocator<U, holds>& other) const {
            return m_users == other.m_users;
        }

    private:
        template <class U, bool>
        friend class BasicAllocator;
        static_assert(alignof(T) <= alignof(std::max_align_t));

        void Hold() {
            if (holds && m_users)
                ++m_users->allocators;
        }

        Users* m_users = nullptr;  ///< Null for the heap.
    };

    /// For containers.
    template <class T>
    using Allocator = BasicAllocator<T, true>;

    ScriptPool();
    ~ScriptPool();
    ScriptPool(const ScriptPool&) = delete;
    ScriptPool& operator=(const ScriptPool&) = delete;

    template <class T, class... Args>
    std::shared_ptr<T> Make(Args&&... args) {
        return std::allocate_shared<T>(BasicAllocator<T, false>(*this), std::forward<Args>(args)...);
    }

    /// Like make_shared, but in the thread's current pool while there is one.
    template <class T, class... Args>
    static std::shared_ptr<T> MakeInCurrent(Args&&... args) {
        return std::allocate_shared<T>(BasicAllocator<T, false>(s_current), std::forward<Args>(args)...);
    }
    /// For a container that may be made anywhere: the current pool's allocator, or the heap's.
    template <class T>
    static Allocator<T> CurrentAllocator() {
        return Allocator<T>(s_current);
    }

    /// The pool of the battle that steps on this thread, or null.
    static ScriptPool* Current() { return s_current; }

    /// Makes a pool its thread's current one for as long as it lives; the one before comes back after. The
    /// pool has to outlive it.
    class CurrentScope {
    public:
        explicit CurrentScope(ScriptPool& pool) : m_outer(std::exchange(s_current, &pool)) {}
        CurrentScope(const CurrentScope&) = delete;
        CurrentScope& operator=(const CurrentScope&) = delete;
        ~CurrentScope() { s_current = m_outer; }

    private:
        ScriptPool* m_outer;
    };

    /// The blocks handed out and not yet given back.
    size_t LiveBlocks() const;
    /// The bytes of the chunks that it has cut blocks from so far; they are never given back while it lives.
    size_t ChunkBytes() const;

private:
    // Blocks of the store that these users keep.
    static void* Take(Users& users, size_t bytes);
    static void Give(Users& users, void* block, size_t bytes);
    static void Delete(Users* users);

    static inline thread_local ScriptPool* s_current = nullptr;

    Users* m_users;
};

}  // namespace Zorlo
