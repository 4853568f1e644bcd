/// A battle's chance. Every draw takes one number of the seed's sequence, so a draw more or less, even one
/// whose result is unused, changes the rest of the battle.
#pragma once

#include <vector>

#include "battle/flow/random/LSubtractiveRandom.h"
#include "framework/core/pools/IHolderWidget.h"

namespace Zorlo {

class RootHolder;

class LRandom final : public IHolderWidget {
public:
    explicit LRandom(RootHolder& holder) : m_holder(holder) {}

    /// Every draw gives its `min` until the battle's seed is set.
    void DoBegin() override { m_realRandom.Reset(); }
    void DoEnd() override {}

    int32_t seed() const { return m_realRandom.seed(); }
    void SetSeed(int32_t seed) { m_realRandom.SetSeed(seed); }

    /// The next number of the sequence, in [0, 1).
    double Sample() { return m_realRandom.Range(); }
    /// In [min, max]: the rounding to single precision can reach `max`.
    float Range(float min, float max);
    /// In [min, max - 1], so equal limits give one less than either.
    int32_t Range(int32_t min, int32_t max);
    /// These start the battle's sequence anew from `seed`, and then draw.
    float Range(float min, float max, int32_t seed);
    int32_t Range(int32_t min, int32_t max, int32_t seed);

    /// `cnt` different numbers in the order drawn; a repeat costs a draw too. When there cannot be so many,
    /// that is logged and the list is empty.
    std::vector<int32_t> RangeList(int32_t min, int32_t max, int32_t cnt);

private:
    RootHolder& m_holder;
    LSubtractiveRandom m_realRandom{0};
};

}  // namespace Zorlo
