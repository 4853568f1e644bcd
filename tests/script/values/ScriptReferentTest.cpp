/*
 * Checks that the cast As finds the right address, or null, for objects of several types, in
 * whatever order they are asked about.
 */
#include <gtest/gtest.h>

#include <memory>

#include "script/values/ScriptReferent.h"

namespace Zorlo {
namespace {

struct Padding {
    virtual ~Padding() = default;
    int64_t filler = 0;
};

/// Its referent lies behind its padding, so a cast to it moves the address.
struct Placed : Padding, ScriptReferent {};
struct MorePlaced : Placed {};
struct Unplaced : ScriptReferent {};

TEST(ScriptReferentTest, AsAnswersForEachObjectWhateverItWasAskedBefore) {
    const auto more = std::make_shared<MorePlaced>();
    const auto unplaced = std::make_shared<Unplaced>();
    ScriptReferent* const moreReferent = more.get();
    // The cast must really move the address, or the comparisons below would also hold for an As
    // that returned its argument unchanged.
    ASSERT_NE(static_cast<void*>(moreReferent), static_cast<void*>(static_cast<Placed*>(more.get())));

    // Hits and misses for one target type alternate, and the second round repeats them, so an
    // answer remembered for one object must not leak to another.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(As<Placed>(moreReferent), static_cast<Placed*>(more.get()));
        EXPECT_EQ(As<Placed>(moreReferent), static_cast<Placed*>(more.get()));
        EXPECT_EQ(As<Placed>(unplaced.get()), nullptr);
        EXPECT_EQ(As<Placed>(nullptr), nullptr);
        EXPECT_EQ(As<MorePlaced>(moreReferent), more.get());
        EXPECT_EQ(As<Unplaced>(moreReferent), nullptr);
        EXPECT_EQ(As<Unplaced>(unplaced.get()), unplaced.get());
    }
}

}  // namespace
}  // namespace Zorlo
