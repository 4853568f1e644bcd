/*
 * Copies arguments into objects that may outlive the call, and raises the error for a missing one.
 */
#include "script/values/LRVSpan.h"

#include <fmt/core.h>

#include <stdexcept>

namespace Zorlo {

std::optional<std::vector<std::shared_ptr<IXData>>> LRVSpan::ToIXDataArray() const {
    // Tests the pointer, not the length: an empty list that has storage gives an empty vector.
    if (!Span.data())
        return std::nullopt;
    std::vector<std::shared_ptr<IXData>> values;
    values.reserve(Span.size());
    for (const LRV& value : Span)
        values.push_back(LRObj::ParseFrom(value).ToIXData());
    return values;
}

void LRVSpan::ThrowOutOfRange(int32_t index) const {
    throw std::out_of_range(fmt::format("Argument {} is missing: there are {}.", index, Span.size()));
}

}  // namespace Zorlo
