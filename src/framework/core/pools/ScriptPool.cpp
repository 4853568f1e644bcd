#include "framework/core/pools/ScriptPool.h"

#include <array>
#include <vector>

#include "engine/base/Sanitizer.h"

namespace Zorlo {

namespace {

constexpr size_t kGrain = alignof(std::max_align_t);
constexpr size_t kChunkBytes = 64 * 1024;

// A request of no bytes still gets a block of its own, which can hold the free list's link when it comes
// back.
constexpr size_t SizeClass(size_t bytes) { return bytes == 0 ? 1 : (bytes + kGrain - 1) / kGrain; }

// Under the address sanitizer a block that is back on its list must not be touched, so that a use of an
// object after its end is reported as it would be for one of the heap's, until the block is handed out again.
void Poison([[maybe_unused]] void* block, [[maybe_unused]] size_t length) {
#ifdef ZORLO_ADDRESS_SANITIZER
    ASAN_POISON_MEMORY_REGION(block, length);
#endif
}
void Unpoison([[maybe_unused]] void* block, [[maybe_unused]] size_t length) {
#ifdef ZORLO_ADDRESS_SANITIZER
    ASAN_UNPOISON_MEMORY_REGION(block, length);
#endif
}

}  // namespace

struct ScriptPool::Store : Users {
    /// A block on its list keeps the next one's address.
    struct FreeBlock {
        FreeBlock* next;
    };

    std::array<FreeBlock*, SizeClass(kLargestBlock) + 1> free{};
    std::vector<std::unique_ptr<std::byte[]>> chunks;
    std::byte* cursor = nullptr;
    std::byte* end = nullptr;
};

ScriptPool::ScriptPool() : m_users(new Store) {}

ScriptPool::~ScriptPool() {
    m_users->isOrphaned = true;
    if (m_users->AreGone())
        Delete(m_users);
}

size_t ScriptPool::LiveBlocks() const { return m_users->blocks; }
size_t ScriptPool::ChunkBytes() const { return static_cast<Store*>(m_users)->chunks.size() * kChunkBytes; }

void* ScriptPool::Take(Users& users, size_t bytes) {
    if (bytes > kLargestBlock)
        return ::operator new(bytes);
    Store& store = static_cast<Store&>(users);
    const size_t sizeClass = SizeClass(bytes);
    ++store.blocks;
    if (Store::FreeBlock* block = store.free[sizeClass]) {
        Unpoison(block, sizeClass * kGrain);
        store.free[sizeClass] = block->next;
        return block;
    }
    const size_t length = sizeClass * kGrain;
    if (static_cast<size_t>(store.end - store.cursor) < length) {
        // What is left of the chunk before is too small for this block, and stays unused.
        store.chunks.push_back(std::make_unique_for_overwrite<std::byte[]>(kChunkBytes));
        store.cursor = store.chunks.back().get();
        store.end = store.cursor + kChunkBytes;
    }
    return std::exchange(store.cursor, store.cursor + length);
}

void ScriptPool::Give(Users& users, void* block, size_t bytes) {
    if (bytes > kLargestBlock) {
        ::operator delete(block);
        return;
    }
    Store& store = static_cast<Store&>(users);
    const size_t sizeClass = SizeClass(bytes);
    store.free[sizeClass] = new (block) Store::FreeBlock{store.free[sizeClass]};
    Poison(block, sizeClass * kGrain);
    if (--store.blocks == 0 && store.AreGone())
        Delete(&store);
}

void ScriptPool::Delete(Users* users) { delete static_cast<Store*>(users); }

}  // namespace Zorlo
