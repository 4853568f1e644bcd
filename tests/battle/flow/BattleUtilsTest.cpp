/*
 * Puts the static helpers of LBattleUtils, together with the stage and hero records, through small
 * cases worked out by hand. The fixture builds a fresh root holder for each test and binds its
 * logic holder and stage; players made by Player() go into the stage, which the helpers then read
 * through the holder. Configuration arrives as table text through LoadConfig, ahead of the calls
 * that look up its rows. Bad input ends either in a NullError or in a refusal with a line in
 * m_log, and the tests tell the two apart.
 */
#include <fmt/core.h>

#include "battle/flow/LBattleUtils.h"
#include "battle/flow/field/LBattlePlayer.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/flow/layout/MapDataMgr.h"
#include "battle/flow/records/HeroData.h"
#include "battle/flow/records/PlayerData.h"
#include "battle/flow/records/StageInfo.h"
#include "battle/units/objects/LStateCan.h"
#include "framework/core/buffers/ByteArray.h"
#include "framework/core/buffers/ByteArrayReadOnly.h"
#include "net/proto/Battle.pb.h"
#include "pathfinding/PathFindMgr.h"
#include "support/Fixtures.h"
#include "support/Tables.h"

namespace Zorlo {
namespace {

using namespace testing;
using enum LBattleSide;

// Players 8 and 9 in the tests differ from this id on purpose, which makes them opponents whatever
// side they are created with.
constexpr int32_t kLocalUser = 7;

class BattleUtilsTest : public Testing::FrameworkTest {
protected:
    // The body runs after the members below are bound, so m_holder is usable here; the id must be
    // in place before a test adds its first player.
    BattleUtilsTest() { m_holder.RolePlayer().m_userId = kLocalUser; }

    // Goes through the real factory, so the type passed in also decides the robot id; the default
    // keeps tests that have no interest in robots short.
    std::shared_ptr<LBattlePlayer> Player(int32_t userId, LBattleSide side,
                                          ZProto::BattleType type = ZProto::NormalPvp) {
        ZProto::PvpPlayer participant;
        participant.set_actorid(userId);
        participant.set_name("Ann");
        return LBattleUtils::CreateBattlePlayer(m_holder, type, participant, side, "worldx1", 0);
    }

    // Must stay the first member: the two references below point into this object, and members are
    // initialised in order of declaration.
    const std::shared_ptr<RootHolder> m_root = std::make_shared<RootHolder>(1);
    LHolder& m_holder = m_root->LogicHolder();
    StageInfo& m_stage = m_holder.StageInfo();
};

// With no local player the role side stays at its default, A. Both strangers then land in the
// opponent's place, the second replacing the first, and the role's place stays null.
TEST_F(BattleUtilsTest, WhoeverIsNotTheLocalPlayerIsTheOpponent) {
    EXPECT_THAT(std::pair(m_stage.GetRoleSide(), m_stage.GetOpponentSide()), Pair(ASide, BSide));
    const auto stranger = Player(9, ASide);
    m_stage.AddPlayer(Player(8, BSide));
    m_stage.AddPlayer(stranger);
    EXPECT_THAT(m_stage.GetAllPlayers(), ElementsAre(nullptr, stranger));
    // The stranger was created for side A and is still found under B, because the lookup goes by
    // who is the opponent and not by the side the player carries.
    EXPECT_EQ(m_stage.GetMasterBySide(BSide), stranger);

    const auto local = Player(kLocalUser, BSide);
    // Adding the local player turns the stage round: his side B becomes the role's, and A becomes
    // the opponent's.
    m_stage.AddPlayer(local);
    EXPECT_THAT(std::pair(m_stage.GetRoleSide(), m_stage.GetOpponentSide()), Pair(BSide, ASide));
    EXPECT_EQ(m_stage.GetMasterBySide(BSide), local);
    EXPECT_EQ(m_stage.GetPlayer(kLocalUser), local);
    // An id that nobody has yields the opponent, not null, so a result from GetPlayer is no proof
    // that the id exists.
    EXPECT_EQ(m_stage.GetPlayer(12345), stranger);
}

// The caller passes the result as the local player sees it, and the message holds it by side: a
// Win for a local player on B is written as a = Lost, b = Win. Draw and NotSame have no
// counterpart and go to both sides unchanged.
TEST_F(BattleUtilsTest, TheEndMessageGivesEachSideItsResult) {
    using namespace ZProto;
    // The side of the local player is needed to place the result, and no player has been added
    // yet.
    EXPECT_THROW(LBattleUtils::CreateBattleReportProto(m_holder, Win), NullError);
    const struct {
        LBattleSide side;
        BattleEndType own, a, b;
    } cases[] = {{ASide, Win, Win, Lost},
                 {BSide, Win, Lost, Win},
                 {BSide, Lost, Win, Lost},
                 {BSide, Draw, Draw, Draw},
                 {ASide, NotSame, NotSame, NotSame}};
    for (const auto& [side, own, a, b] : cases) {
        // Adding the local player again, now on the side of this case, moves the role side, so the
        // cases can share one stage.
        m_stage.AddPlayer(Player(kLocalUser, side));
        const auto message = LBattleUtils::CreateBattleReportProto(m_holder, own);
        EXPECT_THAT(std::tuple(message->frameno(), message->aresult(), message->bresult()),
                    FieldsAre(1, a, b));
        // The way back: reading the message from the same side must return the result that went
        // in.
        EXPECT_EQ(LBattleUtils::GetSelfBattleResult(m_holder, *message), own);
    }
}

TEST_F(BattleUtilsTest, OnlyTheOpponentOfAnAiBattleCostsADraw) {
    Testing::LoadConfig(R"(CfgBattleAIRobotList { Id: 1 Describe: "robot 1" }
                           CfgBattleAIRobotList { Id: 2 Describe: "robot 2" })");
    LRandom& random = m_holder.Core().Random();
    // Both numbers are drawn ahead and the seed is then set again, so the helpers start from the
    // same state. The robot must get firstDraw, and the next number after it must be secondDraw;
    // one draw too many or too few anywhere between would shift the sequence.
    const int32_t firstDraw = random.Range(1, 3, 42);
    const int32_t secondDraw = random.Range(0, 1'000'000);
    random.SetSeed(42);
    // Gather is the type that takes its robot from this field, hence the 5 in the list below;
    // Aggress and Avenge give 2 in spite of it.
    m_stage.m_attackAI = 5;

    // The local player gets no robot even in an Ai battle, and must not use up the draw meant for
    // his opponent.
    EXPECT_EQ(Player(kLocalUser, ASide, ZProto::Ai)->m_aiId, 0);
    for (const auto& [type, robot] :
         {std::pair(ZProto::Arena, 0), {ZProto::Aggress, 2}, {ZProto::Avenge, 2}, {ZProto::Gather, 5}})
        EXPECT_EQ(Player(8, BSide, type)->m_aiId, robot);
    const auto robot = Player(8, BSide, ZProto::Ai);
    EXPECT_EQ(robot->m_aiId, firstDraw);
    EXPECT_EQ(robot->m_userName, fmt::format("robot {}", firstDraw));
    EXPECT_EQ(robot->m_chiefObjectId, 30002);
    // Proves that the six players created above cost one draw in total.
    EXPECT_EQ(random.Range(0, 1'000'000), secondDraw);
}

TEST_F(BattleUtilsTest, EachPermissionReadsItsOwnColumnAndOnlyOneGrants) {
    // The order matters: the column at index i belongs to permission i + 1. The names go into the
    // table text as they stand, uneven capitals included.
    const std::vector<std::string> columns = {"CanIDle",
                                              "CanMove",
                                              "CanBeMove",
                                              "CanDeath",
                                              "CanRebirth",
                                              "CanNormalAttack",
                                              "CanBeNormalAttacked",
                                              "CanSkillAttack",
                                              "CanBeSkillAttacked",
                                              "CanBeSeen",
                                              "CanFly",
                                              "CanFlyTwo",
                                              "CanFlyThree",
                                              "CanBeFly",
                                              "CanHitTarget",
                                              "CanBePhysicsHurt",
                                              "CanBeMagicHurt",
                                              "CanbeBreakSkill",
                                              "CanBeAddDebuff",
                                              "CanBeCure",
                                              "CanDodge"};
    // State 0 holds a 2 where the others hold a 1. Permission 1 must still be refused there, so a
    // test for non-zero in place of equality with 1 would fail.
    std::string rows = "CfgBattleStateList { StateId: 0 CanIDle: 2 }";
    // State i + 1 grants the one permission whose column is at index i, which turns the table into
    // a diagonal.
    for (size_t i = 0; i < columns.size(); ++i)
        rows += fmt::format("CfgBattleStateList {{ StateId: {} {}: 1 }}", i + 1, columns[i]);
    Testing::LoadConfig(rows);
    // Checks the full square of 21 permissions by 22 states. Permission 3 in state 3 is granted,
    // while in state 4 it is refused, so two swapped columns would show up twice.
    for (int32_t permission = 1; permission <= 21; ++permission) {
        for (int32_t state = 0; state <= 21; ++state)
            EXPECT_EQ(LBattleUtils::StateCanCheck(m_holder, LStateCan{permission}, state),
                      permission == state);
    }
    // A permission that has no column, and below it a state that has no row, are both refused and
    // logged rather than thrown.
    EXPECT_FALSE(LBattleUtils::StateCanCheck(m_holder, LStateCan::STATECAN_BEBREAJ_PHY_SKILL, 1));
    EXPECT_FALSE(LBattleUtils::StateCanCheck(m_holder, LStateCan::STATECAN_IDLE, 99));
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("state:1,invlaid statecan:"),
                                                HasSubstr("invlaid state:99,statecan:STATECAN_IDLE")));
}

TEST_F(BattleUtilsTest, FormationsStepByTheLargerOfHalfACellAndTheRadiusAndMirrorOnlyX) {
    using enum SOLDIER_STANCE;
    // An odd length shows the integer division: 201 / 2 gives 100, the step used wherever the
    // radius is smaller.
    m_holder.Core().PathFindMgr().SetGridLength(201);
    const auto shape = [&](int32_t count, SOLDIER_STANCE stance, LBattleSide side, int32_t radius = 30) {
        return LBattleUtils::GetTeamShape(m_holder, count, stance, side, radius);
    };
    // Neighbours in the front row stand two steps apart, 2 * 100, with the middle one on the
    // origin.
    EXPECT_THAT(shape(3, FRONT, BSide), ElementsAre(XVector3(-200, 0, 0), XVector3(), XVector3(200, 0, 0)));
    // The radius of 150 exceeds the half cell of 100, so it becomes the step.
    EXPECT_EQ(shape(4, BACK, ASide, 150)[1], XVector3(-150, 0, -150));
    EXPECT_EQ(shape(6, BACK, BSide)[3], XVector3(200, 0, -100));
    EXPECT_EQ(shape(5, AROUND, BSide)[1], XVector3(-100, 0, 100));
    // Neither an empty team nor one of seven has a shape of its own; both get the same block of 20
    // places, so the size of the result need not equal the count asked for.
    for (const int32_t count : {0, 7}) {
        const std::vector<XVector3> block = shape(count, FRONT, ASide);
        ASSERT_THAT(block, SizeIs(20));
        EXPECT_EQ(block[1], XVector3(100, 0, 300));
        EXPECT_EQ(block[19], XVector3(-300, 0, -500));
    }
}

// The height counts from the start, not from the line between the ends: halfway, y is 20 + 300 =
// 320. On z the speed is -1001 / 2 cut to -500, so two seconds cover -1000 and the last centimetre
// is lost.
TEST_F(BattleUtilsTest, AParabolaRisesByItsHeightAndLandsExactly) {
    const Parabola arc = LBattleUtils::GetParalobaMoveCallback({100, 20, 0}, {500, 60, -1001}, 300, 2000);
    EXPECT_EQ(arc(0), XVector3(100, 20, 0));
    EXPECT_EQ(arc(1000), XVector3(300, 320, -500));
    EXPECT_EQ(arc(2000), XVector3(500, 60, -1000)) << "the speed is whole centimetres a second";
    // -4 * 100 / 9 is cut to -44 and 400 / 3 to 133, so the curve itself would end 3 cm up.
    const Parabola cut = LBattleUtils::GetParalobaMoveCallback({}, {}, 100, 3000);
    // One millisecond before the end the cut factors still rule: 133 * 3 - 44 * 9 is 3. At the
    // full time y is taken from the target instead, which removes the error.
    EXPECT_EQ(cut(2999).y, 3);
    EXPECT_EQ(cut(3000).y, 0);
    // With no duration there is no speed to compute: x and z stay at the start, and y is the
    // target's at once.
    EXPECT_EQ(LBattleUtils::GetParalobaMoveCallback({1, 2, 3}, {9, 8, 7}, 5, 0)(0), XVector3(1, 8, 3));
}

// The first two of the rect's numbers are its centre and the last two its size, halved as
// integers: x runs from 10 - 150 to 10 + 150. Side A gets the edge of B's scope that faces the
// field, -2000 + 100 = -1900, and B that of A's, 1000 - 100 = 900.
TEST_F(BattleUtilsTest, TheMapsEdgesAreThoseOfTheOtherSidesTargetScope) {
    XVector3 a1, a2, b1, b2;
    EXPECT_THROW(LBattleUtils::GetMapEdge(m_holder, a1, a2, b1, b2), NullError);
    MapScopeData scope;
    scope.m_type = MapScopeData::TYPE_TARGET;
    for (const auto& [side, z] : {std::pair(ASide, 1000), {BSide, -2000}}) {
        scope.m_battleSide = side;
        scope.m_rect = {10, z, 301, 201};
        m_holder.MapDataMgr().AddMapScopeData(scope);
    }
    LBattleUtils::GetMapEdge(m_holder, a1, a2, b1, b2);
    EXPECT_THAT((std::array{a1, a2, b1, b2}), ElementsAre(XVector3(-140, 0, -1900), XVector3(160, 0, -1900),
                                                          XVector3(-140, 0, 900), XVector3(160, 0, 900)));
}

// Bit numbers are taken modulo 32: 33 falls on bit 1, which is already set, and 100 on bit 4. By
// the same rule -1 is bit 31, the sign bit.
TEST_F(BattleUtilsTest, UnitMasksWrapAtThirtyTwo) {
    EXPECT_EQ(LBattleUtils::GenUnitMask(std::array{1, 33, 100}), 0b10010);
    EXPECT_EQ(LBattleUtils::GenUnitMask(std::array{-1}), INT32_MIN);
}

TEST_F(BattleUtilsTest, HeroDataTakesThirtySevenBytes) {
    const HeroData hero{-2, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0x0d000000};
    ByteArray out;
    hero.Serialize(out);
    // Layout, low byte first: four bytes for -2, one each for 2 to 5, four each for 6 to 12, and a
    // single one for the last field, 4 + 4 + 28 + 1 = 37. That last byte is the top one of
    // 0x0d000000, whose lower 24 bits are zero here, so the value survives the round trip.
    EXPECT_EQ(out.ToBytes(), (Bytes{0xfe, 0xff, 0xff, 0xff, 2, 3,  4, 5, 6, 0,  0, 0, 7, 0,  0, 0, 8, 0, 0,
                                    0,    9,    0,    0,    0, 10, 0, 0, 0, 11, 0, 0, 0, 12, 0, 0, 0, 13}));
    ByteArrayReadOnly in(out.ToBytes());
    HeroData read;
    read.Deserialize(in);
    EXPECT_EQ(read, hero);
}

}  // namespace
}  // namespace Zorlo
