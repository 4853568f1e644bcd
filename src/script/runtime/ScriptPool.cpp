#include "script/runtime/ScriptPool.h"

#include <array>
#include <vector>

namespace Zorlo {

namespace {

constexpr size_t kGrain = alignof(std::max_align_t);
constexpr size_t kChunkBytes = 64 * 1024;

constexpr size_t SizeClass(size_t bytes) { return (bytes + kGrain - 1) / kGrain; }

}  // namespace

struct ScriptPool::Store {
    /// A block on its list keeps the next one's address.
    struct FreeBlock {
        FreeBlock* next;
    };

    std::array<FreeBlock*, SizeClass(kLargestBlock) + 1> free{};
    std::vector<std::unique_ptr<std::byte[]>> chunks;
    std::byte* cursor = nullptr;
    std::byte* end = nullptr;
    size_t live = 0;
    bool isOrphaned = false;  ///< The pool has gone, and the last block back deletes this.
};

ScriptPool::ScriptPool() : m_store(new Store) {}

ScriptPool::~ScriptPool() {
    if (m_store->live == 0)
        delete m_store;
    else
        m_store->isOrphaned = true;
}

size_t ScriptPool::LiveBlocks() const { return m_store->live; }
size_t ScriptPool::ChunkBytes() const { return m_store->chunks.size() * kChunkBytes; }

void* ScriptPool::Take(Store& store, size_t bytes) {
    if (bytes > kLargestBlock)
        return ::operator new(bytes);
    const size_t sizeClass = SizeClass(bytes);
    ++store.live;
    if (Store::FreeBlock* block = store.free[sizeClass]) {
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

void ScriptPool::Give(Store* store, void* block, size_t bytes) {
    if (bytes > kLargestBlock) {
        ::operator delete(block);
        return;
    }
    const size_t sizeClass = SizeClass(bytes);
    store->free[sizeClass] = new (block) Store::FreeBlock{store->free[sizeClass]};
    if (--store->live == 0 && store->isOrphaned)
        delete store;
}

}  // namespace Zorlo
