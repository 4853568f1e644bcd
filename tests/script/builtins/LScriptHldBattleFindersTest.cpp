/*
 * Checks the built-ins that search for units, by placing heroes around A0 and comparing the ids
 * found. The searches differ in whether sight limits them, whether the dead or those that may not
 * be attacked count, and how the result is ordered. A scope reaches a unit as soon as it touches
 * the body, so a hero with the radius 50 at a distance of 200 is within a circle of 150 around the
 * origin. Sight is refreshed as frames run, so a test that depends on it must use Place and not
 * just SetPosition.
 */
#include "battle/units/attributes/LObjectAttr.h"
#include "battle/units/objects/LBaseState.h"
#include "script/builtins/LScriptHldBattleTest.h"

namespace Zorlo::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr XVector3 kFarAway{5000, 0, 5000};
/// Forbids whatever its row leaves out, so that no one may attack its bearer.
constexpr int32_t kUntouchable = 40;

/// A0 stands at the origin, and the rest far away. Bodies have a radius of 50, and sight reaches 300 beyond
/// them. The archer flies.
class LScriptHldBattleFindersTest : public LScriptHldBattleTest {
protected:
    LScriptHldBattleFindersTest() {
        // Skill 1001 leads to target row 7, which the tests rewrite, while 1999 names row 99,
        // which is never added, for the failure cases.
        ChangeRows(R"(
            CfgBattleStateList { StateId: 40 CanIDle: 1 }
            CfgUnitList { Id: 104 Sex: 2 }
            CfgUnitList { Id: 105 Deployment: 2 }
            CfgSkillTargetList { Id: 7 ArmyType: [1, 2, 3] TargetSide: CampEnemy SortType: SortDistanceNear
                                 MaxNum: -1 }
            CfgSkillList { Id: 1001 SkillTargetId: 7 }
            CfgSkillList { Id: 1999 SkillTargetId: 99 })");
        StartFight({kInfantry, kInfantry2}, {kInfantry3, kCavalry, kArcher});
        // These four share one spot, so their distances from A0 are equal until a test moves them.
        for (const char* name : {"A1", "B0", "B1", "B2"})
            Hero(name).SetPosition(kFarAway);
        HeroA().SetPosition({0, 0, 0});
    }

    /// Leaves the unit where the proximity sweep has found it, or lost it.
    void Place(std::string_view name, XVector3 position) {
        Hero(name).SetPosition(position);
        // Without these frames the searches bound to sight would still go by the old position.
        RunFrames(2);
    }

    /// The heroes of the scene, in its order, that are among `ids`.
    UnitIds InSceneOrder(const UnitIds& ids) {
        // Lists that are not sorted follow the order of the scene, so the expected ids are put in
        // that order instead of assuming one.
        UnitIds ordered;
        for (const std::shared_ptr<LFightObject>& unit : Field().GetAllSceneUnits(false)) {
            if (std::ranges::find(ids, unit->GetUnitId()) != ids.end())
                ordered.push_back(unit->GetUnitId());
        }
        return ordered;
    }

    static Json Types(const std::vector<Json>& types) { return Call("tab_create", types); }

    void ChangeTarget(const std::string& fields) {
        // Fields that are not named keep their earlier values, so changes to row 7 add up within a
        // test.
        ChangeRows("CfgSkillTargetList { Id: 7 " + fields + " }");
    }
};

TEST_F(LScriptHldBattleFindersTest, AnEnemyIsTheFirstOneInSightThatMayBeAttacked) {
    Place("B1", {100, 0, 100});
    Place("B0", {0, 0, 250});
    // A1 is nearer to A0 than both enemies are, but belongs to its own side.
    Place("A1", {0, 0, -100});
    EXPECT_THAT(Found(Call("FindEnemy", {FullScreen()})), ElementsAre(kCavalry));
    EXPECT_THAT(Found(Call("FindEnemy", {Circle(0, 250, 10)})), ElementsAre(kInfantry3));

    HeroB(1).AddSubState(kUntouchable);
    EXPECT_THAT(Found(Call("FindEnemy", {FullScreen()})), ElementsAre(kInfantry3));
    // Not even an empty table.
    EXPECT_TRUE(Evaluate(Call("FindEnemy", {Circle(-300, -300, 10)})).IsUndefined());
    // The circle lies right on B2, but sight ends at 400 between centres: two radii of 50 and the
    // reach of 300.
    Place("B2", {0, 0, 1000});
    EXPECT_TRUE(Evaluate(Call("FindEnemy", {Circle(0, 1000, 10)})).IsUndefined()) << "It is out of sight.";
    ExpectErrors({"LRObj rvType is undefined!", "LRObj rvType is undefined!"});
}

TEST_F(LScriptHldBattleFindersTest, EnemyListsHoldTheLivingHeroesOfTheArmyTypesAsked) {
    // These lists are not bound to sight: B1 is found at 2000, and the others at their far spot.
    HeroB(1).SetPosition({0, 0, 2000});
    EXPECT_EQ(Found(Call("FindEnemyList", {FullScreen()})), InSceneOrder({kInfantry3, kCavalry, kArcher}));
    // The order of the types has no effect on the order of the units.
    EXPECT_EQ(Found(Call("FindEnemyList", {FullScreen(), Types({3, 2})})), InSceneOrder({kCavalry, kArcher}));
    EXPECT_THAT(Found(Call("FindEnemyList", {Circle(0, 2000, 10), 5})), ElementsAre(kCavalry))
        << "Anything but a table takes every army type.";
    // The table is valid but matches no army type, so the answer is an empty list, unlike the
    // undefined of FindEnemy.
    EXPECT_THAT(Found(Call("FindEnemyList", {FullScreen(), Types({0})})), IsEmpty());

    // B0 drops out as dead and B2 because it may not be attacked.
    HeroB(0).UpdateBaseState(LBaseState::STATE_DEATH);
    HeroB(2).AddSubState(kUntouchable);
    EXPECT_THAT(Found(Call("FindEnemyList", {FullScreen()})), ElementsAre(kCavalry));
}

TEST_F(LScriptHldBattleFindersTest, EachSearchHandsOnATableOfItsOwnAndHoldsNoUnitAfterIt) {
    const std::vector<LRObj> kept =
        Kept({Call("keep", {Call("FindEnemyList", {FullScreen()})}),
              Call("keep", {Call("FindEnemyList", {FullScreen(), Types({3, 2})})}),
              Call("keep", {Call("FindUnitListBySkillTargetId", {FullScreen(), 7})})});
    // The tables are compared after all three searches have run; a shared table would show the
    // last result in each.
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(IdsOf(kept[0]), InSceneOrder({kInfantry3, kCavalry, kArcher}));
    EXPECT_EQ(IdsOf(kept[1]), InSceneOrder({kCavalry, kArcher}));
    // All three enemies stand at the same distance, so sorting by distance settles no order and
    // just the count is checked.
    EXPECT_EQ(IdsOf(kept[2]).size(), 3u);
    EXPECT_THAT(m_holder.SpareUnitList(), IsEmpty())
        << "The list that the searches gathered in keeps no unit.";
}

TEST_F(LScriptHldBattleFindersTest, AUnitListSearchesWhatItsSeekerSeesUnlessAllMustBeSearched) {
    // A0 sees B1 at about 141, and A1 sees B0 at 250. B2 is seen by neither.
    HeroA(1).SetPosition({2000, 0, 0});
    Place("B0", {2000, 0, 250});
    Place("B1", {100, 0, 100});
    HeroB(2).SetPosition({0, 0, -3000});
    // The circle covers every unit, yet it is not the full screen, so a search for enemies is
    // still limited to what the seeker sees.
    const Json everywhere = Circle(0, 0, 100'000);
    // These are not the army types of FindEnemyList: 1 takes heroes of every army type, and so {2,
    // 3} finds nothing, cavalry and archer included.
    const Json heroes = Types({1});
    // The arguments are the scope, the side, the types and the deployment; a seventh names another
    // seeker. Side 2 means enemies. Deployment 0 takes all units, 1 those on the ground and 2 the
    // flying ones.
    const struct {
        std::vector<Json> args;
        UnitIds found;
    } cases[] = {
        // What A0 sees, then what A1 sees.
        {{everywhere, 2, heroes, 0}, {kCavalry}},
        {{everywhere, 2, heroes, 0, 0, 0, Units({"A1"})}, {kInfantry3}},
        {{everywhere, 2, heroes, 2}, {}},
        // All, for both sides, for its own, or for the full screen.
        {{everywhere, 0, heroes, 2}, {kArcher}},
        {{everywhere, 1, heroes, 0, 0, true}, {kInfantry2}},
        {{FullScreen(), 2, heroes, 1}, InSceneOrder({kInfantry3, kCavalry})},
        {{everywhere, 2, Types({2, 3}), 0}, {}},
    };
    for (const auto& test : cases) {
        const Json call = Call("FindUnitList", test.args);
        EXPECT_EQ(Found(call), test.found) << call.text;
    }
}

TEST_F(LScriptHldBattleFindersTest, ASkillsTargetRowPicksInTheGivenScopeAndMayPickTheDead) {
    HeroA(1).SetPosition({0, 0, 300});
    HeroB(0).SetPosition({0, 0, 200});
    HeroB(1).SetPosition({0, 0, 100});
    HeroB(2).SetPosition({0, 0, 400});
    HeroB(0).UpdateBaseState(LBaseState::STATE_DEATH);
    // Reaches A1, whose body begins at 250, but not B2, whose body begins at 350. The dead B0 at
    // 200 counts.
    const Json near = Circle(0, 0, 260);
    const struct {
        std::string row;
        UnitIds found;
    } cases[] = {
        {"", {kCavalry, kInfantry3}},
        {"MaxNum: 1 SortType: SortDistanceFar", {kInfantry3}},
        {"Sex: 2", {kCavalry}},
        {"TargetSide: CampAll", {kCavalry, kInfantry3, kInfantry2}},
        {"TargetSide: CampAll ArmyType: [1] ContainSelf: 1", {kInfantry, kInfantry3, kInfantry2}},
        {"OnlySelf: 1 TargetSide: CampOurSide", {kInfantry}},
    };
    for (const auto& test : cases) {
        // Restores the whole row first, as a field set by the previous case would otherwise carry
        // over into this one.
        ChangeTarget(
            "ArmyType: [1, 2, 3] TargetSide: CampEnemy SortType: SortDistanceNear MaxNum: -1 Sex: 0 "
            "ContainSelf: 0 OnlySelf: 0");
        ChangeTarget(test.row);
        // The skill leads to row 7 and the next call names it directly, so both must find the same
        // units.
        EXPECT_EQ(Found(Call("FindUnitListBySkillTarget", {near, kSkill1})), test.found) << test.row;
        EXPECT_EQ(Found(Call("FindUnitListBySkillTargetId", {near, 7})), test.found) << test.row;
    }
}

// A0 is an infantry hero: three enemies and itself are of the default types.
TEST_F(LScriptHldBattleFindersTest, ByArmyTypeTheLivingAreSortedAndCut) {
    HeroB(0).SetPosition({0, 0, 300});
    HeroB(1).SetPosition({0, 0, 100});
    HeroB(2).SetPosition({0, 0, 200});
    const Json all = FullScreen();
    // The arguments are the scope, the side, the sorting, the limit and the army types. Side 1
    // means enemies and 2 both sides, unlike in FindUnitList. Sorting 1 puts the nearest first and
    // 2 the farthest. A limit of 0 finds nothing, while -1 or none at all finds every match.
    const struct {
        std::vector<Json> args;
        UnitIds found;
    } cases[] = {
        {{all, 1, 1, 5}, {kCavalry, kArcher, kInfantry3}},
        {{all, 1, 1}, {kCavalry, kArcher, kInfantry3}},
        {{all, 1, 1, 0}, {}},
        {{all, 1, 2, -1, Types({1, 3})}, {kInfantry3, kArcher}},
        {{all, 0, 1, 1}, {kInfantry}},
        {{Circle(0, 0, 150), 2, 1, -1, Types({1, 2})}, {kInfantry, kCavalry}},
    };
    for (const auto& test : cases) {
        const Json call = Call("FindUnitListByArmyType", test.args);
        EXPECT_EQ(Found(call), test.found) << call.text;
    }
}

TEST_F(LScriptHldBattleFindersTest, ATargetIsFoundAmongTheListedUnitsThatMayBeAttacked) {
    HeroB(0).SetPosition({0, 0, 200});
    HeroB(1).SetPosition({0, 0, 400});
    const Json both = Units({"B0", "B1"});
    const auto check = [&](const Json& scope, const Json& units) {
        return Evaluate(Call("CheckFindTarget", {scope, units})).GetBool();
    };
    // B0's body begins at 150, which 160 reaches and 140 does not.
    EXPECT_TRUE(check(Circle(0, 0, 160), both));
    EXPECT_FALSE(check(Circle(0, 0, 140), both));
    // Numbers in the table are no units, so there is nothing to find.
    EXPECT_FALSE(check(Circle(0, 0, 160), Call("tab_create", {1, 2})));

    HeroB(0).AddSubState(kUntouchable);
    EXPECT_FALSE(check(Circle(0, 0, 160), both));
    // With B0 out of the question, B1 decides: its body begins at 350.
    EXPECT_TRUE(check(Circle(0, 0, 360), both));

    // With no radius the bare distance of 400 counts, and each of the two checks logs the missing
    // radius.
    HeroB(1).UpdateCurrAttr(LObjectAttr::ATTR_RADIUS, 0);
    EXPECT_TRUE(check(Circle(0, 0, 401), both));
    EXPECT_FALSE(check(Circle(0, 0, 399), both));
    ExpectErrors({"CheckFindTarget_Real failed,targetObj unitRadius is 0",
                  "CheckFindTarget_Real failed,targetObj unitRadius is 0"});
}

TEST_F(LScriptHldBattleFindersTest, MissingScopesRowsAndArgumentsEndTheTag) {
    const Json scope = FullScreen();
    // An undefined scope logs its own error before the handler adds one. Skill 9999 has no row at
    // all, while 1999 has one that leads to the absent target row 99.
    ExpectFailures({
        {Call("FindEnemy"), {"TryGetArg error,argsLength smaller then 1", "$ERR：Handle_FindEnemy Error !"}},
        {Call("FindEnemy", {Call("none")}),
         {"rvType is undefined", "TryGetArg error,base val is undefined", "Handle_FindEnemy Error !"}},
        {Call("FindEnemyList"), {"Handle_FindEnemy param error:"}},
        {Call("FindUnitListBySkillTarget", {scope}),
         {"Handle_FindUnitListBySkillTarget failed, args not exist"}},
        {Call("FindUnitListBySkillTarget", {1, kSkill1}),
         {"Handle_FindUnitListBySkillTarget param error ! FightScope is Error"}},
        {Call("FindUnitListBySkillTarget", {scope, 9999}),
         {"Handle_FindUnitListBySkillTarget_Real failed, skillId is not exist! Id:9999"}},
        {Call("FindUnitListBySkillTarget", {scope, 1999}),
         {"Handle_FindUnitListBySkillTarget_Real failed, cfgSkillTarget Id is not exist! Id:99"}},
        {Call("FindUnitListBySkillTargetId", {scope}),
         {"Handle_FindUnitListBySkillTTargetId failed, args not exist"}},
        {Call("FindUnitListBySkillTargetId", {Call("none"), 7}),
         {"rvType is undefined", "Handle_FindUnitListBySkillTTargetId param error ! FightScope is Error"}},
        {Call("FindUnitListBySkillTargetId", {scope, 99}),
         {"Handle_FindUnitListBySkillTTargetId_Real failed, cfgSkillTarget Id is not exist! Id:99"}},
        {Call("FindUnitListByArmyType", {scope, 1}),
         {"Handle_FindUnitListByArmyType failed, args not exist"}},
        {Call("FindUnitListByArmyType", {2, 1, 1}), {"Handle_FindEnemy param error:"}},
        {Call("FindUnitList", {scope, 0, Types({1})}), {"$ERR：FindUnitList "}},
        {Call("CheckFindTarget"), {"Handle_CheckFindEnemy failed, scope is null or undefined "}},
        {Call("CheckFindTarget", {scope, Call("none")}),
         {"rvType is undefined", "Handle_CheckFindEnemy failed, targetSelector is undefined "}},
    });
    // Only a unit has sides and sought objects.
    ExpectFailures(
        {
            {Call("FindUnitList", {scope, 0, Types({1}), 0}),
             {"Handle_FindUnitList param error,handleObj is null "}},
            {Call("FindEnemy", {scope}), {"FindEnemy The owner is no unit"}},
            {Call("FindUnitListBySkillTargetId", {scope, 7}),
             {"FindUnitListBySkillTargetId The owner is no unit"}},
        },
        &Field());
}

}  // namespace
}  // namespace Zorlo::Testing
