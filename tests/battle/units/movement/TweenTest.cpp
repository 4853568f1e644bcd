/*
 * Feeds a tween frames of 100 ms and compares the values it hands to its callback, with and
 * without a time-out.
 */
#include "battle/units/movement/LLinearTween.h"
#include "support/BattleFixture.h"

namespace Zorlo::Testing {
namespace {

class TweenTest : public BattleTest {
protected:
    TweenTest() { StartFight(); }
};

TEST_F(TweenTest, ReportsOneValueForEachFrameUntilItsEndOrItsTimeOut) {
    const struct {
        // Speed is per millisecond, and a time-out replaces it: 900 in 300 ms is 3 a millisecond,
        // while 85 in 200 ms divides to 0 and stays at 5.
        int32_t begin, end, speed, timeOutMS;
        std::vector<int32_t> expected;
    } cases[] = {
        {0, 250, 1, 0, {100, 200, 250}},
        {90, -310, 2, 0, {-110, -310}},
        {7, 7, 1, 0, {7}},
        {1000, 100, 50, 300, {700, 400, 100}},
        {0, 599, 0, 300, {100, 200, 300}},  // The speed is a whole number.
        {5, 90, 50, 200, {5, 5}},
    };
    for (const auto& [begin, end, speed, timeOutMS, expected] : cases) {
        std::vector<int32_t> values;
        LLinearTween tween(m_holder);
        tween.Start(begin, end, speed, timeOutMS, [&](int32_t value) { values.push_back(value); });
        // One frame more than there are values shows that nothing follows the end.
        for (size_t frame = 1; frame <= expected.size() + 1; ++frame)
            EXPECT_EQ(tween.OnRun(100), frame < expected.size());
        EXPECT_EQ(values, expected);
    }
}

TEST_F(TweenTest, OnlyATweenWithoutATimeOutTakesANewEnd) {
    // Without a time-out the second step stops at 150; with 1000 ms it goes on to 200.
    for (const auto& [timeOutMS, expected] : {std::pair{0, 150}, {1000, 200}}) {
        int32_t last = 0;
        LLinearTween tween(m_holder);
        tween.Start(0, 1000, 1, timeOutMS, [&](int32_t value) { last = value; });
        tween.OnRun(100);
        tween.UpdateEndValue(150);
        tween.OnRun(100);
        EXPECT_EQ(last, expected);
    }
}

}  // namespace
}  // namespace Zorlo::Testing
