/// An entry of a list of callbacks that may change while it is being walked. Serial numbers rise along the
/// list and are never reused, so a walk finds its place again from the serial of the entry it last called.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Zorlo {

template <class Callback>
struct Registration {
    uint64_t serial;
    Callback callback;
};

/// The first entry whose serial is not below the given one.
template <class Callback>
auto FirstFrom(const std::vector<Registration<Callback>>& list, uint64_t serial) {
    return std::ranges::lower_bound(list, serial, {}, &Registration<Callback>::serial);
}

}  // namespace Zorlo
