/*
 * Exercises the linked list through its edits, the hand-over of nodes between lists, the recycling
 * of nodes and the enumerator's detection of changes. Most tests start from the letters "abc" and
 * compare the outcome as text, which is read forwards and backwards so that a broken link in
 * either direction shows up. Failures are matched by their exact message, while damage done to a
 * node directly is expected in the log instead of as an exception.
 */
#include "framework/core/containers/MoveTo.h"
#include "support/BareHolder.h"
#include "support/Fixtures.h"

namespace Zorlo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

using List = XLinkedList<char>;

/// Also checks that the backward links and the count tell the same story.
std::string Text(const List& list) {
    std::string text;
    for (const char letter : list)
        text += letter;
    std::string backward;
    // Each value goes to the front of the string, so a walk from the last node gives the same text
    // as the forward walk.
    for (auto node = list.Last(); node; node = node->Previous())
        backward.insert(backward.begin(), node->Value());
    EXPECT_EQ(backward, text);
    EXPECT_EQ(list.Count(), std::ssize(text));
    return text;
}

auto Fails(const char* message) { return ThrowsMessage<std::logic_error>(testing::StrEq(message)); }

class XLinkedListTest : public Testing::FrameworkTest {
protected:
    Testing::BareHolder m_holder;
    List m_list{m_holder, std::string_view("abc")};
};

TEST_F(XLinkedListTest, EditsPutEveryNodeInItsPlace) {
    // In MoveBefore the first argument is the anchor and the second is the node that moves: with
    // "abc", the pair b and c puts c ahead of b and gives "acb". The FindLast case appends a
    // second 'a' and removes that one; taking the first 'a' instead would leave "bca".
    const std::pair<void (*)(List&), const char*> cases[] = {
        {[](List& l) { l.AddFirst('x'); }, "xabc"},
        {[](List& l) { l.AddBefore(l.First(), 'x'); }, "xabc"},
        {[](List& l) { l.AddBefore(l.Last(), 'x'); }, "abxc"},
        {[](List& l) { l.AddAfter(l.First(), 'x'); }, "axbc"},
        {[](List& l) { l.AddAfter(l.Last(), 'x'); }, "abcx"},
        {[](List& l) { EXPECT_TRUE(l.Remove('b')); }, "ac"},
        {[](List& l) { EXPECT_FALSE(l.Remove('x')); }, "abc"},
        {[](List& l) { l.RemoveFirst(true), l.RemoveLast(true); }, "b"},
        {[](List& l) { l.Add('a'), l.Remove(l.FindLast('a')); }, "abc"},
        {[](List& l) { l.MoveBefore(l.Find('b'), l.Find('c')); }, "acb"},
        {[](List& l) { l.MoveBefore(l.Find('a'), l.Find('c')); }, "cab"},
        {[](List& l) { l.MoveBefore(l.Find('c'), l.Find('a')); }, "bac"},
        {[](List& l) { l.MoveBefore(l.Find('b'), l.Find('b')); }, "abc"},
        {[](List& l) { l.MoveLast(l.First()); }, "bca"},
        {[](List& l) { l.MoveLast(l.Last()); }, "abc"},
        {[](List& l) { l.Clear(), l.AddFirst('x'); }, "x"},
    };
    for (const auto& [edit, expected] : cases) {
        // A fresh list for each case keeps one edit from influencing the next.
        List list(m_holder, std::string_view("abc"));
        edit(list);
        EXPECT_EQ(Text(list), expected);
    }
}

TEST_F(XLinkedListTest, ARemovedNodeStaysReadableAndCanJoinAnotherList) {
    const auto node = m_list.First();
    List other(m_holder, std::string_view("xy"));
    // The node still belongs to m_list, so another list may neither insert it nor remove it.
    EXPECT_THAT([&] { other.AddFirst(node); }, Fails("node is attached!"));
    EXPECT_THAT([&] { other.Remove(node); }, Fails("external linked list node!"));

    // With false the node is detached but not recycled, so it keeps its value, loses its links and
    // can be inserted elsewhere.
    m_list.RemoveFirst(false);
    EXPECT_EQ(node->Value(), 'a');
    EXPECT_EQ(node->Next(), nullptr);
    other.AddAfter(other.First(), node);
    EXPECT_EQ(node->List(), &other);
    EXPECT_EQ(Text(other), "xay");
    EXPECT_EQ(Text(m_list), "bc");
}

TEST_F(XLinkedListTest, RecoveryRecyclesTheNodeAndReleasesAPooledValue) {
    struct Record : XPoolable {
        using XPoolable::XPoolable;
        int32_t GetPoolKey() const override { return XObjectPoolKey::Of<Record>(); }
        void Release() override { ++releases; }
        int releases = 0;
    };
    using Records = XLinkedList<std::shared_ptr<Record>>;
    // The flag tells whether the removal gives the node back to the list for reuse and releases
    // the pooled value. Both effects go together: removal with true, by node or through ReleaseAll
    // has them, while RemoveLast(false) and Clear have neither.
    const std::pair<void (*)(Records&), bool> cases[] = {
        {[](Records& l) { l.Remove(l.First()); }, true},  {[](Records& l) { l.RemoveFirst(true); }, true},
        {[](Records& l) { l.RemoveLast(true); }, true},   {[](Records& l) { l.ReleaseAll(); }, true},
        {[](Records& l) { l.RemoveLast(false); }, false}, {[](Records& l) { l.Clear(); }, false},
    };
    const auto record = std::make_shared<Record>(m_holder);
    for (const auto& [remove, recovers] : cases) {
        Records list(m_holder);
        const auto node = list.AddLast(record);
        remove(list);
        // One record serves all cases, so its counter is reset as it is read.
        EXPECT_EQ(std::exchange(record->releases, 0), recovers ? 1 : 0);
        // A recycled node is handed out again by the next AddLast, which makes the two nodes
        // equal.
        EXPECT_EQ(list.AddLast(record) == node, recovers);
    }

    Records from(m_holder);
    Records to(m_holder);
    from.AddLast(record);
    LBattleUtils::MoveTo(from, to);
    EXPECT_TRUE(to.Contains(record) && from.Count() == 0);
    // Moving hands the value over, so it must not be released although its old list is now empty.
    EXPECT_EQ(record->releases, 0);
}

TEST_F(XLinkedListTest, AnEnumeratorNoticesEveryChange) {
    auto walk = m_list.GetEnumerator();
    EXPECT_THAT([&] { *walk; }, Fails("index is valid"));
    // No node holds 'x', so nothing changes and the walk stays valid.
    m_list.Remove('x');
    while (walk.MoveNext())
        continue;
    // Past the end the two ways of reading differ: Current still gives the last value, while
    // dereferencing throws.
    EXPECT_EQ(walk.Current(), 'c');
    EXPECT_THAT([&] { *walk; }, Fails("index is valid"));
    walk.Reset();
    EXPECT_EQ(*++walk, 'a');

    // The unary plus turns each lambda into a plain function pointer, since the braced list needs
    // a single element type. The changes add up on m_list: "abcd", then "bcda", "bcd" and finally
    // an empty list.
    for (const auto change : {+[](List& l) { l.Add('d'); }, +[](List& l) { l.MoveLast(l.First()); },
                              +[](List& l) { l.RemoveLast(true); }, +[](List& l) { l.Clear(); }}) {
        walk = m_list.GetEnumerator();
        change(m_list);
        EXPECT_THAT([&] { walk.MoveNext(); }, Fails("Invalid Operation,Enum Failed Version"));
    }
}

TEST_F(XLinkedListTest, MisuseThrowsAndChangesNothing) {
    std::string array = ".....";
    // Three letters from index 3 would need six places and the array has five; from index 2 they
    // fit exactly.
    EXPECT_THROW(m_list.CopyTo(array, 3), std::invalid_argument);
    EXPECT_THROW(m_list.CopyTo(array, -1), std::out_of_range);
    EXPECT_THROW(m_list.AddBefore(nullptr, 'x'), NullError);
    m_list.CopyTo(array, 2);
    EXPECT_EQ(array, "..abc");

    m_list.Clear();
    EXPECT_THAT([&] { m_list.RemoveFirst(true); }, Fails("head is null"));
    EXPECT_THAT([&] { m_list.RemoveLast(true); }, Fails("last is null"));
}

TEST_F(XLinkedListTest, LinksBrokenBehindItsBackAreLoggedAndSurvived) {
    const auto head = m_list.First();
    // The node forgets its list while the list still holds it as its head, so the following calls
    // meet a contradiction that they log and survive.
    head->Invalidate();
    m_list.RemoveFirst(false);
    m_list.AddLast('x');
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("from another list"), HasSubstr("only one node"),
                                                HasSubstr("must be empty")));

    m_list.Clear();
    // Now the opposite: the node names m_list as its owner although the list is empty, so the
    // removal is not refused as that of an external node.
    head->Init(&m_list, 'y');
    m_list.Remove(head);
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("on empty list"), HasSubstr("only one node")));
}

TEST_F(XLinkedListTest, ALongListEndsWithoutRecursion) {
    // The test has no expectation because the check happens when the fixture destroys m_list. If
    // each node destroyed its successor, the calls would nest 300'000 deep and could exhaust the
    // stack.
    for (int i = 0; i < 300'000; ++i)
        m_list.Add('x');
}

}  // namespace
}  // namespace Zorlo
