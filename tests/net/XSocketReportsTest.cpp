/*
 * Queues reports of two connections and checks that taking those of connection 1 keeps their
 * order, joins only Received reports that stand side by side, and gives nothing once they are used
 * up.
 */
#include <gtest/gtest.h>

#include "net/XSocketReports.h"

namespace Zorlo {
namespace {

using Kind = XSocketReport::Kind;

TEST(XSocketReportsTest, ReceivedReportsInARowAreTakenAsOneThatCountsThem) {
    XSocketReports reports;
    reports.Put({Kind::Connected, 1});
    reports.Put({Kind::Received, 1});
    reports.Put({Kind::Received, 1});
    reports.Put({Kind::Received, 2});
    reports.Put({Kind::Received, 1});
    reports.Put({Kind::Broken, 1});
    reports.Put({Kind::Received, 1});

    const auto next = [&] {
        const std::optional<XSocketReport> report = reports.Take(1);
        // Nothing taken is shown as a count of 0, which no report put here carries, so the last
        // expectation cannot mistake it for a real Connected.
        return report ? std::pair(report->kind, report->count) : std::pair(Kind::Connected, uint32_t{0});
    };
    EXPECT_EQ(next(), std::pair(Kind::Connected, uint32_t{1}));
    // The other connection's report parts the runs.
    EXPECT_EQ(next(), std::pair(Kind::Received, uint32_t{2}));
    EXPECT_EQ(next(), std::pair(Kind::Received, uint32_t{1}));
    EXPECT_EQ(next(), std::pair(Kind::Broken, uint32_t{1}));
    EXPECT_EQ(next(), std::pair(Kind::Received, uint32_t{1}));
    EXPECT_EQ(next(), std::pair(Kind::Connected, uint32_t{0}));
}

TEST(XSocketReportsTest, WhatIsPutBackComesBeforeWhatCameSince) {
    XSocketReports reports;
    reports.Put({Kind::Received, 1});
    const std::optional<XSocketReport> taken = reports.Take(1);
    reports.Put({Kind::Received, 1, nullptr, 4});
    // What is put back is not joined with its neighbour: the queue gives 1 and then 4, not 5.
    reports.PutBack({Kind::Received, 1, nullptr, 1});
    reports.Put({Kind::Broken, 1});

    ASSERT_TRUE(taken);
    EXPECT_EQ(reports.Take(1)->count, 1u);
    EXPECT_EQ(reports.Take(1)->count, 4u);
    EXPECT_EQ(reports.Take(1)->kind, Kind::Broken);
    EXPECT_FALSE(reports.Take(1));
}

}  // namespace
}  // namespace Zorlo
