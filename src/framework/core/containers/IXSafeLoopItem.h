/// Something that an XSafeLoop steps: a timer, a buff, a script.
#pragma once

#include <cstdint>

namespace Zorlo {

template <class K>
class IXSafeLoopItem {
public:
    virtual ~IXSafeLoopItem() = default;

    /// Unique within a loop, and fixed by the time the item is registered.
    virtual K key() const = 0;
    /// One step of `deltaTimes` milliseconds; false when the item has finished.
    virtual bool OnRun(int32_t deltaTimes) = 0;
    /// True to sit out this run.
    virtual bool IsPauseLoop() const = 0;
    /// The item is leaving its loop. This may come more than once, even from inside itself, and OnRun may
    /// still follow, which should then answer false.
    virtual void Release() = 0;
};

}  // namespace Zorlo
