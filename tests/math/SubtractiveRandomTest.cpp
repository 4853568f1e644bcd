#include <gtest/gtest.h>

#include "math/SubtractiveRandom.h"

namespace Zorlo {
namespace {

// The draws come from a separate model of the algorithm, in Python.
TEST(SubtractiveRandomTest, ASeedGivesItsSequenceWhateverItsSign) {
    const struct {
        int32_t seed, first, hundredth;
    } cases[] = {{0, 1559595546, 147143111},
                 {42, 1434747710, 714756141},
                 {-42, 1434747710, 714756141},
                 {INT32_MIN, 1559595546, 147143111}};
    for (const auto& [seed, first, hundredth] : cases) {
        SubtractiveRandom random(seed);
        EXPECT_EQ(random.Next(), first) << seed;
        for (int draw = 2; draw < 100; ++draw)
            random.Next();
        EXPECT_EQ(random.Next(), hundredth) << seed;
    }
}

}  // namespace
}  // namespace Zorlo
