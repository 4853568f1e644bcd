/*
 * Pins down when members enter and leave a MemberLoop and what its walks see in between.
 * Registering and unregistering only queue a change that the next DoLoopOnRun carries out, so the
 * tests alternate changes with runs. WalkCopy lets its callback change the loop, ReadJoined has to
 * agree with GetValues, and Clear empties the loop at once, even if a release destroys it. The
 * last test counts the pool's blocks to see that the storage is given back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "battle/units/buffs/MemberLoop.h"
#include "support/BareHolder.h"

namespace Zorlo {
namespace {

struct Member : IXSafeLoopItem<int32_t> {
    explicit Member(int32_t number) : number(number) {}

    int32_t key() const override { return number; }
    bool IsPauseLoop() const override { return false; }
    // True keeps the member in the loop, so here it leaves only through UnregisterItem or Clear.
    bool OnRun(int32_t) override { return true; }
    void Release() override {
        // The callback is optional, and calling an empty std::function would throw.
        if (released)
            released(number);
    }

    int32_t number;
    std::function<void(int32_t)> released;
};

std::vector<int32_t> Listed(const MemberLoop<Member>& loop) {
    std::vector<int32_t> numbers;
    // GetValues may hold nothing, which counts as an empty list. value_or returns the vector by
    // value, so it lives as long as the loop over it.
    for (const auto& member : loop.GetValues().value_or(std::vector<std::shared_ptr<Member>>()))
        numbers.push_back(member->number);
    return numbers;
}

std::vector<int32_t> Read(const MemberLoop<Member>& loop) {
    std::vector<int32_t> numbers;
    loop.ReadJoined([&](const Member& member) { numbers.push_back(member.number); });
    return numbers;
}

// A member that leaves is read until the end of the next run, and one that comes only after it.
TEST(MemberLoopTest, AWalkReadsTheMembersThatGetValuesLists) {
    Testing::BareHolder holder;
    ScriptPool pool;
    MemberLoop<Member> loop(holder, pool);
    EXPECT_TRUE(Read(loop).empty());
    for (const int32_t number : {1, 2, 3})
        loop.RegisterItem(std::make_shared<Member>(number));
    EXPECT_TRUE(Read(loop).empty()) << "none has joined yet";
    loop.DoLoopOnRun(100);
    loop.UnregisterItem(1);
    loop.RegisterItem(std::make_shared<Member>(4));
    // 1 is on its way out and 4 on its way in, but no run has come since, so the walk still sees
    // the old three.
    EXPECT_EQ(Read(loop), (std::vector<int32_t>{1, 2, 3}));
    loop.DoLoopOnRun(100);
    EXPECT_EQ(Read(loop), Listed(loop));
    EXPECT_EQ(Read(loop), (std::vector<int32_t>{2, 3, 4}));
}

// Each visit here ends a member and brings one in, and the first also walks the loop again from inside.
TEST(MemberLoopTest, AWalkThatChangesTheLoopVisitsTheMembersOfItsStart) {
    Testing::BareHolder holder;
    ScriptPool pool;
    MemberLoop<Member> loop(holder, pool);
    for (const int32_t number : {1, 2, 3})
        loop.RegisterItem(std::make_shared<Member>(number));
    loop.DoLoopOnRun(100);
    std::vector<int32_t> visited;
    std::vector<int32_t> inner;
    // The visit to n drops n + 1 and brings in n + 10. Members 2 and 3 are visited although they
    // were dropped just before, and dropping 4 on the last visit meets no such member and does
    // nothing.
    loop.WalkCopy([&](Member& member) {
        visited.push_back(member.number);
        // This inner walk runs before any change and must leave the outer one's place and members
        // undisturbed.
        if (member.number == 1)
            loop.WalkCopy([&](Member& again) { inner.push_back(again.number); });
        loop.UnregisterItem(member.number + 1);
        loop.RegisterItem(std::make_shared<Member>(member.number + 10));
    });
    EXPECT_EQ(visited, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(inner, (std::vector<int32_t>{1, 2, 3}));
    loop.DoLoopOnRun(100);
    // The run carries out the removal of 2 and 3 and lets the three newcomers in. Nothing dropped
    // 1, so it stays.
    EXPECT_EQ(Listed(loop), (std::vector<int32_t>{1, 11, 12, 13}));
    visited.clear();
    loop.WalkCopy([&](Member& member) { visited.push_back(member.number); });
    EXPECT_EQ(visited, Listed(loop));
}

// Only the members that have joined are released; a release may end the loop, and the others are still
// released after it.
TEST(MemberLoopTest, AClearReleasesTheJoinedMembersAndAReleaseMayEndTheLoop) {
    Testing::BareHolder holder;
    ScriptPool pool;
    for (const bool endsLoop : {false, true}) {
        // Held by pointer so that a release can destroy the loop in the middle of its own Clear.
        auto loop = std::make_unique<MemberLoop<Member>>(holder, pool);
        std::vector<int32_t> released;
        for (const int32_t number : {1, 2, 3}) {
            auto member = std::make_shared<Member>(number);
            member->released = [&, endsLoop](int32_t which) {
                released.push_back(which);
                // Member 2 is neither the first nor the last, so the release of 3 shows that Clear
                // goes on after the loop is gone.
                if (endsLoop && which == 2)
                    loop.reset();
            };
            loop->RegisterItem(member);
        }
        loop->DoLoopOnRun(100);
        loop->RegisterItem(std::make_shared<Member>(4));
        loop->Clear();
        EXPECT_EQ(released, (std::vector<int32_t>{1, 2, 3})) << endsLoop;
        if (endsLoop) {
            EXPECT_EQ(loop, nullptr);
            // No loop is left to ask, and the checks below would go through a null pointer.
            continue;
        }
        EXPECT_TRUE(Listed(*loop).empty());
        // A member still waiting would join in this run, so an empty list before it would not be
        // proof enough.
        loop->DoLoopOnRun(100);
        EXPECT_TRUE(Listed(*loop).empty()) << "the one that waited to join went too";
    }
}

// The map, the pending removals and the walks' copies are the pool's, and go back to it with the loop.
TEST(MemberLoopTest, ALoopKeepsItsStorageInThePool) {
    Testing::BareHolder holder;
    ScriptPool pool;
    auto loop = std::make_unique<MemberLoop<Member>>(holder, pool);
    for (const int32_t number : {1, 2, 3})
        loop->RegisterItem(std::make_shared<Member>(number));
    loop->DoLoopOnRun(100);
    // This leaves a removal pending and the walk after it makes a copy, so both kinds of storage
    // have been used when the blocks are counted.
    loop->UnregisterItem(2);
    loop->WalkCopy([](Member&) {});
    EXPECT_GT(pool.LiveBlocks(), 0u);
    loop->DoLoopOnRun(100);
    loop->Clear();
    EXPECT_TRUE(Listed(*loop).empty());
    loop.reset();
    // The members come from make_shared and not from the pool, so a block still alive here would
    // be one that the loop had kept.
    EXPECT_EQ(pool.LiveBlocks(), 0u);
}

}  // namespace
}  // namespace Zorlo
