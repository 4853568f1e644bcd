/*
 * Checks that a wait ends by Done or by its time limit, and reports which.
 */
#include "engine/platform/Clock.h"
#include "framework/core/tasks/WaitForDone.h"
#include "support/Fixtures.h"

namespace Zorlo {
namespace {

using namespace std::chrono_literals;
using WaitForDoneTest = Testing::EngineTest;

TEST_F(WaitForDoneTest, EndsWhenDoneOrOnceItsTimeHasPassed) {
    int timeouts = 0;
    // A limit counted from zero instead of from construction would already be over.
    Clock().Advance(100s);
    WaitForDone plain;
    WaitForDone limited(5, [&](WaitForDone&) { ++timeouts; });

    Clock().Advance(5s);
    // Exactly 5 s is still waiting; one more millisecond ends it.
    EXPECT_TRUE(limited.keepWaiting());
    Clock().Advance(1ms);
    EXPECT_TRUE(plain.keepWaiting());
    EXPECT_FALSE(limited.keepWaiting());
    EXPECT_TRUE(limited.IsTimeout() && !limited.IsDone());

    limited.ReSet();
    EXPECT_TRUE(limited.keepWaiting());
    limited.Done();
    EXPECT_FALSE(limited.keepWaiting());
    EXPECT_TRUE(!limited.IsTimeout() && limited.IsDone());
    // Ending through Done adds no second timeout call.
    EXPECT_EQ(timeouts, 1);
}

}  // namespace
}  // namespace Zorlo
