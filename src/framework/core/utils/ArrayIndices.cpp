/*
 * Converts between a flat position and one index per dimension: multiplying up from the first
 * dimension one way, dividing down from the last the other way. The checked and the unchecked
 * conversion share one split.
 */
#include "framework/core/utils/ArrayIndices.h"

#include <functional>
#include <numeric>
#include <stdexcept>
#include <string>

#include "math/MathX.h"

namespace Zorlo::ConvertUtils {

namespace {

// Needs at least one length. For lengths {2, 3, 4}, position 17 leaves 1 after division by 4, then
// 4 leaves 1 after division by 3, giving {1, 1, 1}.
std::vector<int32_t> SplitPosition(Dimensions lengths, int32_t position) {
    std::vector<int32_t> indices(lengths.size());
    for (size_t k = lengths.size() - 1; k > 0; --k) {
        const int32_t quotient = MathX::DivideOrZero(position, lengths[k]);
        indices[k] = position - quotient * lengths[k];
        position = quotient;
    }
    // The first length is not divided by, so an unchecked position past the end shows as a first
    // index that is too large.
    indices[0] = position;
    return indices;
}

}  // namespace

int32_t GetArrayIndex(Dimensions arrayStruct, std::span<const int32_t> arrayIndex) {
    if (arrayIndex.size() < arrayStruct.size())
        throw std::out_of_range("There are fewer indices than dimensions");
    int32_t position = 0;
    for (size_t k = 0; k < arrayStruct.size(); ++k)
        position = position * arrayStruct[k] + arrayIndex[k];
    return position;
}

std::vector<int32_t> GetArrayIndex(Dimensions arrayStruct, int32_t index) {
    // The product of no lengths is 1, so index 0 would pass the range check without the test for
    // empty.
    const int32_t count = std::accumulate(arrayStruct.begin(), arrayStruct.end(), 1, std::multiplies());
    if (arrayStruct.empty() || index < 0 || index >= count)
        throw std::out_of_range(" Array Out of index " + std::to_string(index));
    return SplitPosition(arrayStruct, index);
}

std::vector<int32_t> GetArrayRankIndex(Dimensions ranks, int32_t total_index) {
    constexpr size_t kMostUncheckedDimensions = 4;
    if (ranks.empty() || ranks.size() > kMostUncheckedDimensions)
        return GetArrayIndex(ranks, total_index);
    return SplitPosition(ranks, total_index);
}

}  // namespace Zorlo::ConvertUtils
