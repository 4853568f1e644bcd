/*
 * Tries the tab_ built-ins by playing short scripts and comparing what they trace, answer or log.
 * Tables are shared by reference: a change made through one variable shows through another, and a
 * list handed in from C++ is changed in place. Reading and searching count from 1 and removal by
 * index counts from 0, while a search that finds nothing answers 0.
 */
#include "battle/flow/holders/LogicCoreWidget.h"
#include "script/builtins/BuiltinCases.h"
#include "script/values/XTable.h"

namespace Zorlo::Testing {
namespace {

using LScriptHldTableTest = BuiltinTest;

Json Table(const std::vector<Json>& items) { return Call("tab_create", items); }

TEST_F(LScriptHldTableTest, PositionsCountFromOneButRemovalFromZero) {
    const Json show = Call("trace", {"t"});
    // tab_get cuts 1.9 to 1 and reads the 5, and tab_indexof gives the first of the two 7s, at 2.
    // Removing index 0 drops that 5, after which tab_del_obj takes out both 7s at once.
    EXPECT_EQ(PlayInit({
                  Set("t", Table({5, 7, Text("a"), 7})),
                  Set("alias", "t"),
                  Call("tab_add", {"alias", "true"}),
                  Call("trace", {Call("tab_count", {"t"}), Call("tab_get", {"t", 1.9}),
                                 Call("tab_indexof", {"t", 7}), Call("tab_indexof", {"t", 1})}),
                  Call("tab_del_index", {"t", 0}),
                  show,
                  Call("tab_del_obj", {"t", 7}),
                  show,
                  Call("tab_clear", {"t"}),
                  show,
              }),
              (Trace{"0: 5 5 2 0", "0: XTable size:4,  7 a 7 True", "0: XTable size:2,  a True",
                     "0: XTable size:0, "}));
}

TEST_F(LScriptHldTableTest, TextsAndVectorsAreFoundByIdentity) {
    // This is a call and not a value, so each use in the script makes a new vector: the last
    // search looks for a fresh one and answers 0.
    const Json position = Call("CreatePosition", {1, 2, 3});
    EXPECT_EQ(PlayInit({
                  Set("word", Text("a")),
                  Set("spot", position),
                  Set("t", Table({"word", "spot"})),
                  Call("trace", {Call("tab_indexof", {"t", "word"}), Call("tab_indexof", {"t", Text("a")}),
                                 Call("tab_indexof", {"t", Call("tab_get", {"t", 2})}),
                                 Call("tab_indexof", {"t", position})}),
              }),
              Trace{"0: 1 0 2 0"});
}

TEST_F(LScriptHldTableTest, AListOfObjectsOrASingleObjectServesAsATable) {
    const auto other = NewOwner();
    // The owner is already in the list when tab_add is given it, and the end result holds it once.
    // Removing the third item takes out both entries of other.
    const auto units = std::make_shared<XTable<LScriptObject>>(std::vector{other, m_owner, other});
    Define("units", [&](const BuiltinCall& call) { call.rc.Finish(units); });

    EXPECT_EQ(PlayInit({
                  Set("t", Call("units")),
                  Call("trace", {Call("tab_indexof", {"t", "self"}), Call("tab_indexof", {"self", "self"})}),
                  Call("tab_add", {"t", "self"}),
                  Call("tab_del_obj", {"t", Call("tab_get", {"t", 3})}),
              }),
              Trace{"0: 2 1"});
    EXPECT_THAT(units->GetAll(), testing::ElementsAre(m_owner));
}

TEST_F(LScriptHldTableTest, ARandomPickDrawsOnceEvenFromAnEmptyTable) {
    LRandom& random = m_holder.Core().Random();
    random.SetSeed(77);
    // Matches the draw that the empty table uses up, so that second and third are the numbers that
    // follow it.
    random.Range(0, 1);
    const int32_t second = random.Range(0, 8);
    const int32_t third = random.Range(0, 1'000'000);

    random.SetSeed(77);
    ExpectFailures({{Call("tab_get_random", {Table({})}),
                     {"Handle_tab_get_random_Real error, size:0,randomIndex:-1,tab:XTable size:0, "}}});
    // Each item equals its own index from 0, so the item picked is the very number drawn.
    ExpectAnswers({{Call("tab_get_random", {Table({0, 1, 2, 3, 4, 5, 6, 7})}), std::to_string(second)}});
    EXPECT_EQ(random.Range(0, 1'000'000), third);
}

TEST_F(LScriptHldTableTest, BadArgumentsEndTheTag) {
    const Json one = Table({5});
    // The errors print the index counted from 0: position 0 is logged as index:-1, and position 2
    // of a one-item table as index:1.
    ExpectFailures({
        {Call("tab_get", {one}), {"Handle_tab_get failed, args not exist"}},
        {Call("tab_get", {one, 0}), {"Handle_tab_get_Real error, tab:XTable size:1,  5,index:-1"}},
        {Call("tab_get", {one, 2}), {",index:1"}},
        {Call("tab_get", {one, -1e300}), {"Handle_tab_get_Real error"}},
        {Call("tab_get", {"null", 1}), {"Handle_tab_get_Real error, tab:,index:0"}},
        {Call("tab_get", {3, 1}), {"$ERR：tab_get "}},
        {Call("tab_get_random", {"null"}), {"Handle_tab_get_random_Real, tab:"}},
        {Call("tab_add", {one, "null"}), {"Handle_tab_add_Real error, tab:XTable size:1,  5,item:"}},
        {Call("tab_add", {one}), {"$ERR：tab_add "}},
        {Call("tab_del_index", {one, -1}), {"XDTable RemoveAt error,index is out of range,index=-1,size=1"}},
        {Call("tab_del_index", {one, 1}), {"Handle_tab_del_index_Real, tab:XTable size:1,  5,index:1"}},
        {Call("tab_del_obj", {one}), {"Handle_tab_del_obj Error, args is error! count:1"}},
        {Call("tab_del_obj", {3, 4}), {"LRV is not XDTable type", "Handle_tab_del_obj, tab:,obj:4"}},
        {Call("tab_clear", {"self"}),
         {"LRV is not XDTable type", "Handle_tab_clear_Real error, tab is null"}},
        {Call("tab_count"), {"Handle_tab_count failed, args not exist"}},
        {Call("tab_indexof", {one, "null"}), {"Handle_tab_indexof_Real, tab:XTable size:1"}},
    });
    // Counting something that is no table logs an error, yet it answers 0 and the tag goes on.
    ExpectAnswers({{Call("tab_count", {3}), "0", {"LRV is not XDTable type"}}});
}

TEST_F(LScriptHldTableTest, TablesThatHoldEachOtherLastUntilTheBattleEnds) {
    // Weak, so that the test does not itself keep the table alive.
    std::weak_ptr<XTableBase> watched;
    Define("watch", [&](const BuiltinCall& call) { watched = call.args[0].GetTable(); });
    // Table a ends up holding 1, a table that holds a, and a itself, a ring that reference counts
    // alone would not free.
    Play({{"init",
           {Set("a", Table({1})), Call("tab_add", {"a", Table({"a"})}), Call("tab_add", {"a", "a"}),
            Call("watch", {"a"}), Call("wait", {0})}},
          {"destroy", {Call("trace", {"a"}), Call("return")}}});
    RunFrames(2);

    m_root.DoEnd();
    EXPECT_THAT(TakeOutput(), testing::ElementsAre(testing::EndsWith("XTable size:3,  1 XDTable XDTable")));
    EXPECT_TRUE(watched.expired());
}

}  // namespace
}  // namespace Zorlo::Testing
