/*
 * Checks a map that keeps entries in numbered places and walks them in that order, so the order of
 * keys is fixed but not sorted. The tests cover the reuse of places, agreement with std::map,
 * refused misuse, and values whose destruction calls back into the map.
 */
#include <gmock/gmock.h>

#include <map>
#include <memory>
#include <random>

#include "framework/core/containers/XMap.h"

namespace Zorlo {
namespace {

using testing::ElementsAre;

TEST(XMap, ANewKeyTakesTheLastFreedPlace) {
    XMap<std::string, int> map;
    for (const char* key : {"a", "b", "c", "d"})
        map.Add(key, 0);
    // Freed places are reused last first. Counted from 0, b frees place 1 and d place 3, so x
    // takes 3, y takes 1 and z goes to the end.
    map.Remove("b");
    map.Remove("d");
    for (const char* key : {"x", "y", "z"})
        map.Add(key, 0);
    EXPECT_THAT(map.Keys(), ElementsAre("a", "y", "c", "x", "z"));

    // Clear must also forget the place freed here. Were it still on offer, p could land behind q.
    map.Remove("c");
    map.Clear();
    map.Add("p", 1);
    map.Add("q", 2);
    map.Set("p", 3);
    EXPECT_THAT(map.Values(), ElementsAre(3, 2));
}

TEST(XMap, AgreesWithAStandardMapUnderRandomUse) {
    XMap<int64_t, int> map;
    std::map<int64_t, int> expected;
    std::mt19937 random(1);
    for (int step = 0; step < 20'000; ++step) {
        // The cast comes before the shift, so the product fits. All keys share 31 zero low bits,
        // which puts a hash that looks only at those to the test.
        const int64_t key = static_cast<int64_t>(random() % 500) << 31;
        if (random() % 3 == 0) {
            ASSERT_EQ(map.Remove(key), expected.erase(key) == 1);
        } else {
            map.Set(key, step);
            expected[key] = step;
        }
    }
    EXPECT_EQ(map.Count(), std::ssize(expected));
    // The copy sorts the entries, since the map itself walks them by place.
    EXPECT_EQ((std::map<int64_t, int>(map.begin(), map.end())), expected);
}

TEST(XMap, RefusesMisuse) {
    XMap<int, int> map;
    map.Add(1, 10);
    EXPECT_THROW(map.Add(1, 11), std::invalid_argument);
    EXPECT_THROW(map[2], std::out_of_range);
    // The refused Add has not changed the value, and the failed lookup has not added key 2 as
    // std::map would.
    EXPECT_THAT(map.Values(), ElementsAre(10));

    auto walk = map.begin();
    map.Add(2, 20);
    EXPECT_THROW(++walk, std::logic_error);
}

TEST(XMap, AValueMayUseTheMapWhileItIsDestroyed) {
    XMap<int, std::shared_ptr<void>> map;
    const auto addsOnDestruction = [&](int key) {
        // A shared_ptr made with a deleter calls it even for a null pointer, so dropping the value
        // adds the key.
        return std::shared_ptr<void>(nullptr, [&map, key](void*) { map.Add(key, nullptr); });
    };
    map.Add(1, addsOnDestruction(2));
    map.Remove(1);
    EXPECT_THAT(map.Keys(), ElementsAre(2));

    map.Set(2, addsOnDestruction(3));
    // Key 3 is added while Clear destroys the old value, and it must still be there afterwards.
    map.Clear();
    EXPECT_THAT(map.Keys(), ElementsAre(3));
}

}  // namespace
}  // namespace Zorlo
