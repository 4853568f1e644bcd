/// Numbers the pooled classes 0, 1, 2 ... in the order in which they first ask, for all holders alike.
/// A pool has room for only XObjectPool::TypeCount of them.
#pragma once

#include <cstdint>

#include "engine/base/ProcessWide.h"

namespace Zorlo::XObjectPoolKey {

inline constexpr int32_t kUnassigned = -1;

/// Gives an unassigned `poolKey` the next number, and returns its value. Any thread may ask.
int32_t InitPoolKey(int32_t& poolKey);

/// The key of class T.
template <class T>
int32_t Of() {
    struct Slot {
        Slot() { InitPoolKey(poolKey); }
        int32_t poolKey = kUnassigned;
    };
    return ProcessWide<Slot>().poolKey;
}

}  // namespace Zorlo::XObjectPoolKey
