/*
 * Checks the built-ins that sort, shuffle, add and subtract lists of units. Three enemies get
 * places, soldiers or attributes that tie on purpose, so that the expected order shows both the
 * sort key and what happens to equals. Lists go in backwards and come back as unit ids. Some
 * built-ins change the list they are given, so the tests keep the argument as well as the answer.
 */
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/flow/random/LRandom.h"
#include "battle/units/attributes/LObjectAttr.h"
#include "config/proto/BattleEnums.pb.h"
#include "script/builtins/LScriptHldBattleTest.h"

namespace Zorlo::Testing {
namespace {

using testing::ElementsAre;

/// The enemies weigh 40, 30 and 20 in this order, and are infantry, cavalry and archers. They are listed
/// backwards, so that a sort that keeps their order shows.
class LScriptHldBattleSortersTest : public LScriptHldBattleTest {
protected:
    LScriptHldBattleSortersTest() {
        StartFight({kInfantry}, {kInfantry3, kCavalry, kArcher});
        // Seen from A0, B0 is 100 away while B1 and B2 are both 300 away, which makes a tie
        // between cavalry and archers for sorts by distance.
        HeroA().SetPosition({0, 0, 0});
        HeroB(0).SetPosition({100, 0, 0});
        HeroB(1).SetPosition({300, 0, 0});
        HeroB(2).SetPosition({0, 0, 300});
    }

    static Json Backwards() { return Units({"B2", "B1", "B0"}); }
};

TEST_F(LScriptHldBattleSortersTest, SortsOrderTheirOwnListAndHeavierArmiesWinTies) {
    // B0 and B2 tie at 500 soldiers. In types 3 and 4 the archers therefore stay before the
    // infantry, as in the backwards list, whether the 800 cavalry come last or first.
    ArmyB(0).SetSoldierNum(500);
    ArmyB(1).SetSoldierNum(800);
    ArmyB(2).SetSoldierNum(500);
    const struct {
        int sortType;
        int orderFirst;
        UnitIds sorted;
    } cases[] = {
        {1, 0, {kInfantry3, kCavalry, kArcher}},
        // Nobody is remembered as an attacker.
        {1, 1, {kInfantry3, kCavalry, kArcher}},
        {2, 0, {kCavalry, kArcher, kInfantry3}},
        {5, 0, {kInfantry3, kCavalry, kArcher}},
        {6, 0, {kArcher, kInfantry3, kCavalry}},
        // Equal armies keep their places.
        {3, 0, {kArcher, kInfantry3, kCavalry}},
        {4, 0, {kCavalry, kArcher, kInfantry3}},
        {8, 0, {kInfantry3, kCavalry, kArcher}},
        {0, 0, {kArcher, kCavalry, kInfantry3}},
        {99, 0, {kArcher, kCavalry, kInfantry3}},
    };
    for (const auto& test : cases) {
        // Each case builds its list anew, since the sort changes "t" itself. The first value kept
        // is the answer, the second is "t" after the sort.
        const std::vector<LRObj> kept =
            Kept({Set("t", Backwards()),
                  Call("keep", {Call("SortUnitList", {"t", test.sortType, test.orderFirst})}),
                  Call("keep", {"t"})});
        EXPECT_EQ(IdsOf(kept.at(0)), test.sorted) << test.sortType;
        EXPECT_EQ(IdsOf(kept.at(1)), test.sorted) << test.sortType;
    }
}

TEST_F(LScriptHldBattleSortersTest, TheShuffleDrawsOncePerUnitAndSwaps) {
    LRandom& random = m_holder.Core().Random();
    random.SetSeed(7);
    UnitIds shuffled = {kArcher, kCavalry, kInfantry3};
    // Each place swaps with one drawn from the whole list, itself included, so three units take
    // three draws. `at` would throw if the upper bound of 3 were ever drawn.
    for (size_t index = 0; index < shuffled.size(); ++index)
        std::swap(shuffled[index], shuffled.at(static_cast<size_t>(random.Range(0, 3))));
    // This fourth number is compared at the end: it comes up again only if the built-in took
    // exactly three draws.
    const int32_t next = random.Range(0, 1000);

    random.SetSeed(7);
    // A list of one must take no draw. Otherwise the shuffle after it would start from the second
    // number and differ.
    EXPECT_THAT(Found(Call("SortUnitList", {Units({"B0"}), 7, 0})), ElementsAre(kInfantry3));
    EXPECT_EQ(Found(Call("SortUnitList", {Backwards(), 7, 0})), shuffled);
    EXPECT_EQ(random.Range(0, 1000), next);
}

TEST_F(LScriptHldBattleSortersTest, AttributesSortByTheirWholePartEitherWay) {
    constexpr int radius = LObjectAttr::ATTR_RADIUS;
    constexpr int current = LObjectAttr::SUB_ATTR_CURR_VALUE;
    // The infantry's 30.5 counts as 30 and ties with the archers. The descending sorts prove it:
    // by the full value the infantry would come first, but the archers keep their earlier place.
    HeroB(0).UpdateCurrAttr(radius, Fix64(30) + Fix64(1) / Fix64(2));
    HeroB(1).UpdateCurrAttr(radius, 10);
    HeroB(2).UpdateCurrAttr(radius, 30);
    EXPECT_THAT(Found(Call("SortUnitListByAttr", {Backwards(), radius, current})),
                ElementsAre(kCavalry, kArcher, kInfantry3));
    EXPECT_THAT(Found(Call("SortUnitListByAttr", {Backwards(), radius, current, 1})),
                ElementsAre(kArcher, kInfantry3, kCavalry));
    // The last argument need not be 1 to turn the order round; 5 does the same.
    EXPECT_THAT(Found(Call("SortUnitListByAttr", {Backwards(), radius, current, 5})),
                ElementsAre(kArcher, kInfantry3, kCavalry));
}

TEST_F(LScriptHldBattleSortersTest, ListsCombineWithoutTheFallenOrTwins) {
    // The fallen hero can still be named by `units`, so B2 does enter list "a" and it is up to the
    // built-ins to leave it out.
    Field().RemoveObject(Config::UtHero, HeroB(2).GetObjectKey());
    const std::vector<LRObj> kept = Kept({
        Set("a", Units({"A0", "B0", "B2", "B0"})),
        Set("b", Units({"B1", "B0"})),
        Call("keep", {Call("UnitListSub", {"a", "b"})}),
        Call("keep", {"a"}),
        Call("keep", {"b"}),
        Call("keep", {Call("UnitListAdd", {"a", "b"})}),
        Call("keep", {"b"}),
    });
    // Subtracting drops B0 because it is in "b" and B2 because it has fallen, which leaves A0.
    // Both lists stay as they were.
    EXPECT_THAT(IdsOf(kept.at(0)), ElementsAre(kInfantry));
    EXPECT_THAT(IdsOf(kept.at(1)), ElementsAre(kInfantry, kInfantry3, kArcher, kInfantry3));
    EXPECT_THAT(IdsOf(kept.at(2)), ElementsAre(kCavalry, kInfantry3));
    // Adding puts the units of "a" behind those of "b": B1 and B0 stay, A0 joins, B0 is not
    // repeated and B2 is passed over. The list "b" itself is changed, as the last value shows.
    EXPECT_THAT(IdsOf(kept.at(3)), ElementsAre(kCavalry, kInfantry3, kInfantry));
    EXPECT_THAT(IdsOf(kept.at(4)), ElementsAre(kCavalry, kInfantry3, kInfantry));
}

TEST_F(LScriptHldBattleSortersTest, AMissingListOrOrderEndsTheTag) {
    const Json units = Units({"B0"});
    // A list from `none` is expected to log two lines, one for the undefined value and one from
    // the built-in.
    ExpectFailures({
        {Call("SortUnitList", {5, 1, 0}), {"Handle_SortUnitList param error:selector"}},
        {Call("SortUnitList", {units}),
         {"TryGetArg error,index is out of range", "Handle_SortUnitList param error:orderType0"}},
        {Call("SortUnitListByAttr", {Call("none"), 7, 2}),
         {"rvType is undefined", "Handle_SortUnitList param error:selector"}},
        {Call("SortUnitListByAttr", {units, 7}), {"$ERR：SortUnitListByAttr "}},
        {Call("UnitListSub", {units, Call("none")}),
         {"rvType is undefined", "Handle_UnitListSub_Real param error,Objs is null "}},
        {Call("UnitListSub", {units}), {"$ERR：UnitListSub "}},
        {Call("UnitListAdd", {Call("none"), units}),
         {"rvType is undefined", "Handle_UnitListAdd param error,Objs is null "}},
    });
    // These arguments are fine for a hero; with the battlefield as owner both sorts end the tag.
    ExpectFailures(
        {{Call("SortUnitList", {units, 1, 0}), {"Handle_SortUnitList param error,handleObj is null "}},
         {Call("SortUnitListByAttr", {units, 7, 2}), {"Handle_SortUnitList param error,handleObj is null "}}},
        &Field());
}

}  // namespace
}  // namespace Zorlo::Testing
