/*
 * Checks the tables of script values: adding, reading and removing elements, converting a table to
 * another type, and walking it. What a table accepts and how it answers null depend on its element
 * type, so the tests compare tables of value objects, of referents and of vectors. Selection
 * stands in for a selector and just counts what it is given.
 */
#include "script/values/LRObj.h"
#include "script/values/XDReferences.h"
#include "script/values/XDScalars.h"
#include "script/values/XTable.h"
#include "support/Fixtures.h"

namespace Zorlo {
namespace {

using testing::StrEq;
using testing::ThrowsMessage;

struct Thing : ScriptReferent {};

/// Has the shape by which a selector is recognised.
struct Selection : XData {
    // Counts null elements too, so a table of one Thing and one null gives 2.
    explicit Selection(XTableEnumerator elements) : XData(XDataType::XDSelector) {
        while (elements.MoveNext())
            ++size;
    }
    static std::shared_ptr<Selection> Convert(const ObjectRef& object) {
        return ConvertTo<Selection>(object);
    }

    int size = 0;
};

using XTableTest = Testing::FrameworkTest;

TEST_F(XTableTest, AddWrapsPlainDataOnlyForATableOfValueObjects) {
    XTable<IXData> values;
    values.Add(Box(5));
    values.Add(Box("a"));
    EXPECT_TRUE(values[0]->IsSame(XDNumber(5)));
    EXPECT_EQ(values.ToString(), "XTable size:2,  5 a");

    XTable<Thing> things;
    EXPECT_THROW(things.Add(Box("a")), CastError);
    EXPECT_THAT([&] { things.Add(nullptr); },
                ThrowsMessage<NullError>(StrEq("XDTable SetValue eror,value is null")));
    // Neither failed Add left an element behind.
    EXPECT_EQ(things.GetSize(), 0);

    XTable<XVector3> vectors;
    // A vector cannot be null, so null is stored as zero, where a table of Thing throws.
    vectors.Add(nullptr);
    EXPECT_EQ(vectors[0], XVector3::zero);
}

TEST_F(XTableTest, AnIndexOutsideTheTableChangesNothing) {
    const auto thing = std::make_shared<Thing>();
    XTable<Thing> table(thing);
    // The index is truncated, so 0.9 means element 0. GetItem answers null for an index outside
    // the table, while the index operator throws.
    EXPECT_EQ(table.GetItem(0.9), thing);
    EXPECT_EQ(table.GetItem(1e300), nullptr);
    EXPECT_EQ(table.GetItem(-1), nullptr);
    EXPECT_THROW(table[-1], std::out_of_range);
    EXPECT_THAT([&] { table.RemoveAt(1); },
                ThrowsMessage<std::out_of_range>(
                    StrEq("XDTable RemoveAt error,index is out of range,index=1,size=1")));
    EXPECT_THROW(table.SetValue(std::shared_ptr<Thing>()), NullError);
    EXPECT_EQ(table.GetFirst(), thing);

    // Setting null removes the element instead of storing null.
    table.Set(0, nullptr);
    EXPECT_EQ(table.GetSize(), 0);
}

TEST_F(XTableTest, ATableStandsInForItsFirstElementASelectorOrATableOfValueObjects) {
    const auto first = std::make_shared<Thing>();
    const auto table = std::make_shared<XTable<Thing>>(std::vector{first, std::shared_ptr<Thing>()});
    const LRObj value = table;

    EXPECT_EQ(value.GetValue<XTable<Thing>>(), table);
    EXPECT_EQ(value.GetValue<XTableBase>(), table);
    EXPECT_EQ(value.GetValue<Thing>(), first);
    EXPECT_EQ(value.GetValue<Selection>()->size, 2);
    EXPECT_THROW(value.GetValue<XTable<XVector3>>(), CastError);

    const auto wrapped = value.GetValue<XTable<IXData>>();
    EXPECT_EQ((*wrapped)[0]->GetObject(), first);
    // The null element is wrapped rather than skipped, so positions stay the same.
    EXPECT_TRUE((*wrapped)[1]->IsNull());

    table->Clear();
    // An emptied table still converts, to a null reference, because it has no first element to
    // stand in for it.
    EXPECT_EQ(value.GetValue<Thing>(), nullptr);

    const auto vectors = std::make_shared<XTable<XVector3>>(XVector3::up);
    EXPECT_EQ(LRObj(vectors).GetValue<XVector3>(), XVector3::up);
    EXPECT_EQ(LRObj(vectors).GetValue<XTable<IXData>>()->GetFirst()->GetVector3(), XVector3::up);
    // The item is itself a table, so the selector is made from its one vector and not from the
    // outer table.
    EXPECT_EQ(XTable<XTableBase>(vectors).ItemToSelector<Selection>(0)->size, 1);
}

TEST_F(XTableTest, AWalkFailsOnceItsTableChangesAndKeepsTheTableAlive) {
    auto table = std::make_shared<XTable<XVector3>>(XVector3::up);
    XTableEnumerator stale = table->GetEnumerator();
    ASSERT_TRUE(stale.MoveNext());
    table->AddValue(XVector3::down);
    EXPECT_THROW(stale.MoveNext(), std::logic_error);

    // The move empties the local pointer and the XDTable dies with this statement, so from here on
    // the walk alone keeps the table alive.
    stale = XDTable(std::move(table)).GetEnumerator();
    std::vector<XVector3> seen;
    while (stale.MoveNext())
        seen.push_back(LRObj::ParseFromSlow(stale.Current()).GetVector3());
    EXPECT_EQ(seen, (std::vector{XVector3::up, XVector3::down}));

    XTable<XVector3> shrinking(seen);
    // The action removes the element it was called for, and the walk must notice that instead of
    // reading on.
    EXPECT_THROW(shrinking.EachAction([&](const XVector3&) { shrinking.Clear(); }), std::out_of_range);
}

TEST_F(XTableTest, TablesNestedToAnyDepthPrintAndAreFreed) {
    auto table = std::make_shared<XTable<IXData>>();
    const std::weak_ptr<XTableBase> innermost = table;
    // Each round wraps the table so far in a new one, which gives 300'000 levels. Printing or
    // freeing them by one nested call per level could use up the stack.
    for (int depth = 0; depth < 300'000; ++depth)
        table = std::make_shared<XTable<IXData>>(LRObj(table).ToIXData());

    // An inner table is printed by its type name alone, so the text stays short at this depth.
    EXPECT_EQ(table->ToString(), "XTable size:1,  XDTable");
    table = nullptr;
    // Dropping the outermost table must free the whole chain, down to the first one made.
    EXPECT_TRUE(innermost.expired());
}

}  // namespace
}  // namespace Zorlo
