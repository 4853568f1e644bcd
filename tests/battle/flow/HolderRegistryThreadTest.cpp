/*
 * Four threads each create, look up and return 200 holders through LInterface, and the main thread
 * then sorts the 800 keys they got and checks that they are exactly 1 to 800.
 */
#include <numeric>
#include <thread>

#include "support/Battles.h"

namespace Zorlo {
namespace {

using HolderRegistryThreadTest = Testing::FrameworkTest;

TEST_F(HolderRegistryThreadTest, ThreadsThatShareHoldersNeverShareAKey) {
    constexpr size_t kThreads = 4;
    constexpr size_t kRounds = 200;
    LInterface::DefaultBattle();

    std::vector<int32_t> keys(kThreads * kRounds);
    const auto borrowHolders = [&](size_t thread) {
        for (size_t round = 0; round < kRounds; ++round) {
            const auto holder = LInterface::CreateHolder(Testing::StartRecord(BattleMode::AttackLand));
            // Thread 2 in round 5 writes slot 405, so no two threads touch the same element and
            // the vector needs no lock.
            const int32_t key = keys[thread * kRounds + round] = holder->HolderKey();
            EXPECT_EQ(LInterface::FindHolder(key), holder);
            LInterface::RemoveBattleKey(key);
            LInterface::PutHolder(holder);
        }
    };
    {
        // The jthreads join when this block ends, so the keys are complete before they are read
        // below.
        std::vector<std::jthread> threads;
        for (size_t thread = 0; thread < kThreads; ++thread)
            threads.emplace_back(borrowHolders, thread);
    }

    std::vector<int32_t> expected(keys.size());
    std::iota(expected.begin(), expected.end(), 1);
    std::ranges::sort(keys);
    EXPECT_EQ(keys, expected);
    StepFrames();
}

}  // namespace
}  // namespace Zorlo
