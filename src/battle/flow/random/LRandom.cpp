#include "battle/flow/random/LRandom.h"

#include <algorithm>

#include "battle/flow/holders/RootHolder.h"
#include "framework/core/log/XLogInAbstract.h"

namespace Zorlo {

float LRandom::Range(float min, float max) {
    return (max - min) * static_cast<float>(m_realRandom.Range()) + min;
}

// The conversion truncates toward zero, so a range below zero is not even. Replays rely on that.
int32_t LRandom::Range(int32_t min, int32_t max) {
    const int32_t drawn = MathX::FixToInt(m_realRandom.Range() * (max - min) + min);
    return drawn == max ? max - 1 : drawn;
}

float LRandom::Range(float min, float max, int32_t seed) {
    SetSeed(seed);
    return Range(min, max);
}

int32_t LRandom::Range(int32_t min, int32_t max, int32_t seed) {
    SetSeed(seed);
    return Range(min, max);
}

std::vector<int32_t> LRandom::RangeList(int32_t min, int32_t max, int32_t cnt) {
    if (max - min < cnt) {
        m_holder.Logger().LogError("RangeList Error,max-min<cnt");
        return {};
    }
    // Without a seed every draw is the same, and the search for a second number would never end.
    if (cnt > 1 && !m_realRandom.IsSeeded()) {
        m_holder.Logger().LogError("RangeList Error,the battle has no seed");
        return {};
    }

    std::vector<int32_t> values;
    while (std::ssize(values) < cnt) {
        const int32_t value = Range(min, max);
        if (std::ranges::find(values, value) == values.end())
            values.push_back(value);
    }
    return values;
}

}  // namespace Zorlo
