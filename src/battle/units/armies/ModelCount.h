/// How many models show a band of soldiers.
#pragma once

#include <algorithm>

#include "math/MathX.h"

namespace Zorlo {

/// For those of `soldiers` that lie between the counts `lower` and `upper`, `divisor` of them to a model. A
/// band that is only just reached gets one.
inline int32_t CountModels(int32_t soldiers, int32_t upper, int32_t lower, float divisor) {
    upper = std::min(upper, soldiers);
    if (upper <= lower)
        return upper == lower ? 1 : 0;
    return MathX::CeilToInt(static_cast<float>(upper - lower) / divisor);
}

}  // namespace Zorlo
