/// Positions in an array of several dimensions, whose last index varies fastest. `ranks` and `arrayStruct`
/// are the lengths of the dimensions. Dividing by a length of 0 gives 0 and leaves all as the remainder.
#pragma once

#include <concepts>
#include <cstdint>
#include <ranges>
#include <span>
#include <string_view>
#include <vector>

namespace Zorlo::ConvertUtils {

using Dimensions = std::span<const int32_t>;

/// The flat position. Indices are not held against the lengths, but too few throw std::out_of_range.
int32_t GetArrayIndex(Dimensions arrayStruct, std::span<const int32_t> arrayIndex);
inline int32_t GetArrayTotalIndex(Dimensions ranks, std::span<const int32_t> indices) {
    return GetArrayIndex(ranks, indices);
}

/// The index in each dimension. Throws std::out_of_range for a position outside the array.
std::vector<int32_t> GetArrayIndex(Dimensions arrayStruct, int32_t index);
/// The same, except that with one to four dimensions the position is not checked.
std::vector<int32_t> GetArrayRankIndex(Dimensions ranks, int32_t total_index);

/// The lengths of a rectangular nest of arrays or vectors. A text is an element, not a dimension.
template <std::ranges::sized_range Array>
std::vector<int32_t> GetArrayRanges(const Array& array) {
    using Row = std::ranges::range_value_t<Array>;
    std::vector<int32_t> lengths;
    if constexpr (std::ranges::sized_range<Row> && !std::convertible_to<Row, std::string_view>) {
        if (std::ranges::empty(array))
            lengths = GetArrayRanges(Row{});
        else
            lengths = GetArrayRanges(*std::ranges::begin(array));
    }
    lengths.insert(lengths.begin(), static_cast<int32_t>(std::ranges::size(array)));
    return lengths;
}

}  // namespace Zorlo::ConvertUtils
