/*
 * Tests a sort that starts from an almost sorted order, and the reports it makes while it moves
 * items. Both tests build points from a table of cases, sort pointers to them and compare with an
 * independently computed answer: a stable sort in the first, a check of each pair in the second. A
 * scratch vector is passed in by the caller, and the return value tells whether the listener heard
 * of all changes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>
#include <string>
#include <utility>

#include "battle/units/targets/AxisSort.h"

namespace Zorlo::Testing {
namespace {

struct Point {
    int32_t value;
};

/// The axis's order must be that of a stable sort of the order that it comes in, equal values included.
TEST(AxisSortTest, ItGivesTheOrderOfAStableSortOfTheLastOrder) {
    const struct {
        const char* what;
        std::vector<int32_t> values;
    } cases[] = {
        {"sorted, with equal values", {1, 2, 2, 2, 5, 7, 7, 9}},
        {"a few moved past their neighbours", {1, 3, 2, 4, 4, 6, 5, 4, 8, 9, 9, 8}},
        {"boxes added at the end", {10, 20, 20, 30, 40, 50, 5, 20, 45, 10}},
        {"turned over, past what insertion may take",
         [] {
             std::vector<int32_t> values;
             // Division by 3 gives runs of equal values, such as 66 for 200, 199 and 198, so the
             // fallback sort has to keep equal items in order as well.
             for (int32_t value = 200; value > 0; --value)
                 values.push_back(value / 3);
             return values;
         }()},
        {"one point from the end to the front, many times",
         [] {
             std::vector<int32_t> values;
             // Each seventh value is lower than all before it, -1, -2 and so on to -21, and has to
             // travel to the front past an ever longer row.
             for (int32_t value = 1; value <= 150; ++value)
                 values.push_back(value % 7 == 0 ? -value / 7 : 100 + value / 2);
             return values;
         }()},
    };
    for (const auto& sorting : cases) {
        // A deque keeps its elements in place as it grows, so the stored pointers stay valid. A
        // vector could move the points.
        std::deque<Point> points;
        std::vector<Point*> items;
        for (const int32_t value : sorting.values)
            items.push_back(&points.emplace_back(Point{value}));
        std::vector<Point*> expected = items;
        std::ranges::stable_sort(expected, {}, &Point::value);

        std::vector<Point*> scratch;
        SortFromLastOrder(items, &Point::value, scratch);
        EXPECT_EQ(items, expected) << sorting.what;
        // Sorting a sorted list must change nothing, and this call also reuses the scratch vector
        // as the first one left it.
        SortFromLastOrder(items, &Point::value, scratch);
        EXPECT_EQ(items, expected) << sorting.what << ", sorted again";
    }
}

// The broad phase follows which boxes overlap from the moves alone, so it must hear of every pair of points
// that changed order, once, and of no other; when the merge sort takes over it is told so.
TEST(AxisSortTest, ItTellsOfEachPairOfPointsThatChangedOrder) {
    const struct {
        const char* what;
        std::vector<int32_t> values;
        bool heardAll;
    } cases[] = {
        {"sorted, with equal values", {1, 2, 2, 2, 5, 7, 7, 9}, true},
        {"a few moved past equal and greater values", {1, 3, 2, 4, 4, 6, 5, 4, 8, 9, 9, 8, 3}, true},
        {"boxes added at the end", {10, 20, 20, 30, 40, 50, 5, 20, 45, 10}, true},
        {"turned over, past what insertion may take",
         [] {
             std::vector<int32_t> values;
             // Thirty descending values make 30 * 29 / 2 = 435 changed pairs, too many for
             // insertion, so the sort reports that the listener did not hear them all.
             for (int32_t value = 30; value > 0; --value)
                 values.push_back(value);
             return values;
         }(),
         false},
    };
    for (const auto& sorting : cases) {
        std::deque<Point> points;
        std::vector<Point*> items;
        for (const int32_t value : sorting.values)
            items.push_back(&points.emplace_back(Point{value}));
        std::set<std::pair<const Point*, const Point*>> changedOrder;  // The later point first.
        for (size_t later = 0; later < items.size(); ++later) {
            for (size_t earlier = 0; earlier < later; ++earlier) {
                // Strictly less, since equal values keep their order and must not be reported. In
                // the case with added boxes, the 5 passes six points, the second 20 three, the 45
                // one and the last 10 seven, 17 pairs in all.
                if (items[later]->value < items[earlier]->value)
                    changedOrder.insert({items[later], items[earlier]});
            }
        }

        // A multiset keeps repeats. The comparison as sets finds missing or wrong pairs, and the
        // comparison of sizes finds a pair that was reported twice.
        std::multiset<std::pair<const Point*, const Point*>> heard;
        std::vector<Point*> scratch;
        const bool heardAll =
            SortFromLastOrder(items, &Point::value, scratch, [&](const Point* lifted, const Point* passed) {
                heard.insert({lifted, passed});
            });
        EXPECT_EQ(heardAll, sorting.heardAll) << sorting.what;
        // After a takeover by the merge sort the heard pairs may be incomplete, so they are not
        // compared.
        if (heardAll) {
            EXPECT_EQ(std::set(heard.begin(), heard.end()), changedOrder) << sorting.what;
            EXPECT_EQ(heard.size(), changedOrder.size()) << sorting.what;
        }
    }
}

}  // namespace
}  // namespace Zorlo::Testing
