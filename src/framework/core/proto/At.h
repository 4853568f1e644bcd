/// The checked way into a repeated field. The generated `field(index)` checks nothing in a release build.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace Zorlo {

/// `At(row.valuesint(), 2)`. Throws std::out_of_range.
template <class RepeatedField>
const typename RepeatedField::value_type& At(const RepeatedField& list, int32_t index) {
    if (index < 0 || index >= list.size())
        throw std::out_of_range("A list of " + std::to_string(list.size()) + " has no entry " +
                                std::to_string(index) + ".");
    return list.Get(index);
}

}  // namespace Zorlo
