/*
 * Draws every key from one counter, guarded by a mutex.
 */
#include "framework/core/pools/XObjectPoolKey.h"

#include <mutex>

namespace Zorlo::XObjectPoolKey {
namespace {

struct Allocator {
    std::mutex lockObj;
    int32_t dynamicKey = kUnassigned;  ///< The last key handed out.
};

}  // namespace

int32_t InitPoolKey(int32_t& poolKey) {
    Allocator& allocator = ProcessWide<Allocator>();
    const std::scoped_lock lock(allocator.lockObj);
    // Tested under the lock, so racing callers number a slot once; the first key is -1 + 1 = 0.
    if (poolKey == kUnassigned)
        poolKey = ++allocator.dynamicKey;
    return poolKey;
}

}  // namespace Zorlo::XObjectPoolKey
