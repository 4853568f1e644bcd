/// The loop of a unit's buff groups, or of a group's buffs: an XSafeLoop whose members a walk that only reads
/// them can visit where they are, instead of in a copy.
#pragma once

#include <cstdint>

#include "framework/core/containers/XSafeLoop.h"

namespace Zorlo {

template <class Item>
class MemberLoop final : public XSafeLoop<int32_t, Item> {
public:
    using XSafeLoop<int32_t, Item>::XSafeLoop;

    /// Calls `read(item)` for each item that has joined, in the order of a run, as GetValues lists them. For
    /// reading only: a change to the loop while it reads throws.
    template <class Read>
    void ReadJoined(Read read) const {
        for (const auto& entry : this->Items())
            read(static_cast<const Item&>(*entry.second));
    }
};

}  // namespace Zorlo
