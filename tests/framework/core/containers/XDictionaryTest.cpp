/*
 * Checks that removing a key from the dictionary only marks its entry, which lookups then treat as
 * absent while an enumerator can still stand on it. The fixture fills keys 1 to 3 with ten times
 * the key, so a value shows which entry it came from. Dispose ends the marked state, after which
 * the key can be added again.
 */
#include "framework/core/containers/XDictionary.h"
#include "support/Fixtures.h"

namespace Zorlo {
namespace {

using testing::ElementsAre;

class XDictionaryTest : public Testing::FrameworkTest {
protected:
    XDictionaryTest() {
        for (const int key : {1, 2, 3})
            m_dictionary.Add(key, key * 10);
    }

    XDictionary<int, int> m_dictionary;
};

TEST_F(XDictionaryTest, AWalkPassesOverWhatIsRemovedMeanwhile) {
    std::vector<int> visited;
    auto walk = m_dictionary.GetEnumerator();
    while (walk.MoveNext()) {
        // Key 1 is removed while the walk stands on it, yet Current still yields 10. Key 2 is
        // marked before the walk gets there, so the next value is 30.
        m_dictionary.Remove(1);
        m_dictionary.Remove(2);
        visited.push_back(walk.Current().second.m_value);
    }
    EXPECT_THAT(visited, ElementsAre(10, 30));
    EXPECT_THROW(walk.Current(), std::logic_error);
    walk.Reset();
    ASSERT_TRUE(walk.MoveNext());
    EXPECT_EQ(walk.Current().first, 3);
}

TEST_F(XDictionaryTest, AMarkedKeyIsAbsentButKeepsItsPlaceUntilDispose) {
    EXPECT_TRUE(m_dictionary.Remove(2));
    EXPECT_FALSE(m_dictionary.Remove(2));
    m_dictionary.Set(2, 21);
    m_dictionary.Set(3, 31);
    EXPECT_EQ(m_dictionary.Count(), 2);
    EXPECT_THAT(m_dictionary.Values(), ElementsAre(10, 31));

    int value = -1;
    EXPECT_FALSE(m_dictionary.TryGetValue(2, value));
    EXPECT_EQ(value, 0);
    EXPECT_EQ(m_dictionary.Get(2), 0);
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(testing::HasSubstr("key has been removed")));
    EXPECT_THROW(m_dictionary.Add(2, 22), std::invalid_argument);

    m_dictionary.Dispose();
    EXPECT_THROW(m_dictionary.Get(2), std::out_of_range);
    EXPECT_THROW(m_dictionary.Set(2, 22), std::out_of_range);
    m_dictionary.Add(2, 22);
    EXPECT_THAT(m_dictionary.Keys(), ElementsAre(1, 2, 3));
    EXPECT_EQ(m_dictionary.Count(), 3);
}

}  // namespace
}  // namespace Zorlo
