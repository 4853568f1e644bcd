#include <gmock/gmock.h>

#include "battle/flow/field/LBattlePlayer.h"
#include "battle/flow/records/LCardInfo.h"
#include "battle/flow/records/StageInfo.h"
#include "battle/view/model/ModelFixture.h"
#include "battle/view/robot/AIDynamicKnapSack.h"
#include "battle/view/robot/BattleAIRobot.h"
#include "battle/view/robot/BattleAIRobotMgr.h"
#include "config/proto/Cards.pb.h"

namespace Zorlo {
namespace {

using namespace testing;
using namespace Testing;

constexpr int32_t kRobotId = 7;
/// The constant table caps the forage the robot plans with at this.
constexpr int32_t kForage = 1000;
/// A cooldown that no charge comes back within during the robot's horizon.
constexpr int32_t kLongCD = 1'000'000;
/// A rendered frame.
constexpr int32_t kFrameMS = 16;

struct CardSpec {
    int32_t cost = 100;
    int32_t value = 0;  ///< What the restraint rule gives it against side A's hero.
    int32_t charges = 1;
    std::vector<int32_t> aiTypes = {};
};

/// The robot plays side B. Side A's hero is its target, of race 0; a card of race r is worth the Knife
/// column of the restraint row r, times 1.
class BattleAIRobotTest : private ViewHolderOf<FrameClockHolder>, public ShownBattleTest {
protected:
    BattleAIRobotTest() {
        ChangeRows(
            "CfgUnitList { Id: 101 Race: 0 Menace: 5 }"
            "CfgConstantList { Id: 202 Type: 1 Number: \"1000\" }"
            "CfgConstantList { Id: 203 Type: 1 Number: \"100\" }"
            "CfgConstantList { Id: 204 Type: 1 Number: \"1000\" }");
        ChangeRows(
            "CfgBattleAIRobotList { Id: 7 PlanTime: 10 IntervalTime: 1000 CostUnit: 100 RestrainRule: 1 "
            "RestrainPower: 1 }");
        StartFight();
    }

    /// Changes those fields of the robot's row. At first it looks ahead 10 s, decides every 1000 s, counts
    /// forage in steps of 100, and values restraint only. A robot reads its row when it is made.
    void SetRobotRow(const std::string& fields) {
        ChangeRows("CfgBattleAIRobotList { Id: 7 " + fields + " }");
    }

    IUIHolder& View() const { return *m_root.ClientHolder(); }
    LBattlePlayer& PlayerB() const { return *m_holder.StageInfo().GetMasterBySide(LBattleSide::BSide); }

    /// Cards 1, 2, ... of side B's hand, each of a race of its own.
    void Deal(const std::vector<CardSpec>& specs) {
        std::string rows;
        PlayerB().m_CurCardData.clear();
        for (size_t i = 0; i < specs.size(); ++i) {
            const int32_t id = static_cast<int32_t>(i) + 1;
            rows += "CfgRaceRestrainList { RaceId: " + std::to_string(id) +
                    " Knife: " + std::to_string(specs[i].value) + " }";
            auto row = std::make_shared<Config::CfgBattleCard>();
            row->set_cardid(id);
            row->set_troopcost(specs[i].cost);
            row->set_cd(kLongCD);
            row->set_race(id);
            row->add_items()->set_id(kInfantry);
            for (const int32_t aiType : specs[i].aiTypes)
                row->add_aitype(aiType);
            auto card = std::make_shared<LCardInfo>();
            card->m_cardId = id;
            card->m_cardType = LCardType::SOLIDER;
            card->m_CurCharge = specs[i].charges;
            card->m_cfgCard = std::move(row);
            PlayerB().m_CurCardData.push_back(std::move(card));
        }
        ChangeRows(rows);
    }

    std::unique_ptr<BattleAIRobot> NewRobot() {
        auto robot = std::make_unique<BattleAIRobot>(View(), LBattleSide::BSide, kRobotId);
        robot->SetCardHandler([this](GHolder&, const LCardInfo& card, const XVector3& pos, LBattleSide side) {
            handed.push_back({card.m_cardId, View().NowTimeMS(), pos, side});
            return true;
        });
        return robot;
    }

    struct Handed {
        int32_t cardId;
        int32_t viewTimeMS;
        XVector3 pos;
        LBattleSide side;
    };
    std::vector<Handed> handed;
};

/// The most that any set of the cards within the forage is worth, each copy once.
int32_t BruteForce(const std::vector<CardSpec>& specs) {
    std::vector<CardSpec> copies;
    for (const CardSpec& spec : specs) {
        for (int32_t i = 0; i < spec.charges && i < kForage / spec.cost; ++i)
            copies.push_back(spec);
    }
    int32_t best = 0;
    for (uint32_t subset = 0; subset < (1u << copies.size()); ++subset) {
        int32_t cost = 0;
        int32_t value = 0;
        for (size_t i = 0; i < copies.size(); ++i) {
            if (subset & (1u << i)) {
                cost += copies[i].cost;
                value += copies[i].value;
            }
        }
        if (cost <= kForage)
            best = std::max(best, value);
    }
    return best;
}

TEST_F(BattleAIRobotTest, TheBestGroupIsWorthWhatTheBestSubsetWithinTheForageIs) {
    const std::vector<std::vector<CardSpec>> hands = {
        {{.cost = 300, .value = 5}},
        {{.cost = 600, .value = 10}, {.cost = 500, .value = 7}, {.cost = 500, .value = 7}},
        {{.cost = 200, .value = 3},
         {.cost = 300, .value = 4},
         {.cost = 400, .value = 5},
         {.cost = 500, .value = 6}},
        {{.cost = 1100, .value = 50}, {.cost = 900, .value = 9}, {.cost = 100, .value = 1}},
        {{.cost = 400, .value = 8, .charges = 2}, {.cost = 300, .value = 5}, {.cost = 300, .value = 5}},
        {{.cost = 100, .value = 0},
         {.cost = 700, .value = 12},
         {.cost = 200, .value = 2},
         {.cost = 100, .value = 2},
         {.cost = 300, .value = 6}},
    };
    for (size_t i = 0; i < hands.size(); ++i) {
        Deal(hands[i]);
        const std::unique_ptr<BattleAIRobot> robot = NewRobot();
        robot->RuleMgr().InitBattleSceneData(LBattleSide::BSide);
        int32_t power = -1;
        const BattleAIRobot::CardList group = robot->GetBestCardGroup(power);
        EXPECT_EQ(power, BruteForce(hands[i])) << "hand " << i;

        int32_t cost = 0;
        int32_t value = 0;
        for (const std::shared_ptr<LCardInfo>& card : group) {
            cost += card->m_cfgCard->troopcost();
            value += card->m_power;
        }
        EXPECT_LE(cost, kForage) << "hand " << i;
        EXPECT_EQ(value, power) << "hand " << i;
    }
}

TEST_F(BattleAIRobotTest, AChargeDueWithinTheHorizonShortensItForTheCardsAfter) {
    Deal({{.charges = 0}, {.charges = 0}});
    PlayerB().m_CurCardData[0]->m_CurCD = 1000;
    const_cast<Config::CfgBattleCard&>(*PlayerB().m_CurCardData[0]->m_cfgCard).set_cd(4000);
    const_cast<Config::CfgBattleCard&>(*PlayerB().m_CurCardData[1]->m_cfgCard).set_cd(5000);
    // The first takes 3 s for its next charge and 4 s for one more; the second has 3 s left for its 5 s.
    const BattleAIRobot::CardList usable = NewRobot()->GetAllCanUseCard(10'000, kForage);
    std::vector<int32_t> ids;
    for (const std::shared_ptr<LCardInfo>& card : usable)
        ids.push_back(card->m_cardId);
    EXPECT_THAT(ids, ElementsAre(1, 1, 2));
}

TEST_F(BattleAIRobotTest, HandsTheCardsOverAtOnceAnd200msApartSkippingThoseWithoutACharge) {
    Deal({{.cost = 100, .value = 9},
          {.cost = 100, .value = 8},
          {.cost = 100, .value = 7, .charges = 0},
          {.cost = 100, .value = 6}});
    PlayerB().m_CurCardData[2]->m_CurCD = kLongCD - 1;  // Ready within the horizon, but not yet.
    const std::unique_ptr<BattleAIRobot> robot = NewRobot();
    const int32_t start = View().NowTimeMS();
    robot->ApplyCard();
    ASSERT_THAT(handed, SizeIs(1));
    for (int frame = 0; frame < 40; ++frame)
        View().OnRun(kFrameMS);

    ASSERT_THAT(handed, SizeIs(3));
    EXPECT_EQ(handed[0].cardId, 1);
    EXPECT_EQ(handed[1].cardId, 2);
    EXPECT_EQ(handed[2].cardId, 4);
    EXPECT_EQ(handed[0].viewTimeMS, start);
    // A timer of the view's clock fires at the first frame that reaches its time.
    EXPECT_THAT(handed[1].viewTimeMS - start, AllOf(Ge(200), Lt(200 + 2 * kFrameMS)));
    EXPECT_THAT(handed[2].viewTimeMS - start, AllOf(Ge(400), Lt(400 + 2 * kFrameMS)));
    for (const Handed& card : handed)
        EXPECT_EQ(card.side, LBattleSide::BSide);
}

TEST_F(BattleAIRobotTest, DecidesOnlyOnceMoreThanTheIntervalOfBattleTimeHasPassed) {
    SetRobotRow("IntervalTime: 3");
    Deal({{.cost = 100, .value = 9, .charges = 100}});
    const std::unique_ptr<BattleAIRobot> robot = NewRobot();
    while (m_holder.GetBattleTimeMS() < 3000) {
        robot->OnRun(kFrameMS);
        RunFrames(1);
    }
    ASSERT_EQ(m_holder.GetBattleTimeMS(), 3000);
    robot->OnRun(kFrameMS);
    EXPECT_THAT(handed, IsEmpty());
    RunFrames(1);
    robot->OnRun(kFrameMS);
    EXPECT_THAT(handed, Not(IsEmpty()));
}

TEST_F(BattleAIRobotTest, AWeakGroupWaitsForTheLimitSinceTheLastCard) {
    SetRobotRow("StartPower: 10 LimitTime: 1000");
    Deal({{.cost = 100, .value = 9}});
    const std::unique_ptr<BattleAIRobot> robot = NewRobot();
    robot->OnRun(999);
    robot->ApplyCard();
    EXPECT_THAT(handed, IsEmpty());
    robot->OnRun(1);
    robot->ApplyCard();
    EXPECT_THAT(handed, SizeIs(1));

    // A strong one goes at once.
    SetRobotRow("StartPower: 9 LimitTime: 1000");
    const std::unique_ptr<BattleAIRobot> strong = NewRobot();
    strong->ApplyCard();
    EXPECT_THAT(handed, SizeIs(2));
}

TEST_F(BattleAIRobotTest, WithoutItsRowTheRobotNeverDecides) {
    Deal({{.cost = 100, .value = 9}});
    BattleAIRobot robot(View(), LBattleSide::BSide, kRobotId + 1);
    robot.SetCardHandler([this](GHolder&, const LCardInfo&, const XVector3&, LBattleSide) {
        handed.push_back({});
        return true;
    });
    RunFrames(40);
    robot.OnRun(kFrameMS);
    robot.ApplyCard();
    EXPECT_THAT(handed, IsEmpty());
    EXPECT_EQ(robot.PlanTime(), 0);
}

TEST_F(BattleAIRobotTest, ARefusedCardIsLogged) {
    Deal({{.cost = 100, .value = 9}});
    const std::unique_ptr<BattleAIRobot> robot = NewRobot();
    robot->SetCardHandler([](GHolder&, const LCardInfo&, const XVector3&, LBattleSide) { return false; });
    robot->ApplyCard();
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("ApplyCard fail 1")));
}

TEST_F(BattleAIRobotTest, CardsGoToTheFrontOfTheBirthAreaAndShootersStayBehindIt) {
    // Side B's area is 2000 wide and 600 deep around (0, 0, 1500): its front edge is at z 1200.
    Deal({{.cost = 100, .value = 9}, {.cost = 100, .value = 8, .aiTypes = {3}}});
    const std::unique_ptr<BattleAIRobot> robot = NewRobot();
    BattleAIPosSelector& selector = robot->PosSelector();
    for (int i = 0; i < 20; ++i) {
        selector.InitBattleSceneData(LBattleSide::BSide);
        const XVector3 melee = selector.GetCardBirthPos(*PlayerB().m_CurCardData[0]);
        const XVector3 shooter = selector.GetCardBirthPos(*PlayerB().m_CurCardData[1]);
        EXPECT_EQ(melee.z, 1200);
        EXPECT_EQ(shooter.z, 1600);
        for (const XVector3& spot : {melee, shooter}) {
            EXPECT_THAT(spot.x, AllOf(Ge(-900), Lt(900)));
            EXPECT_TRUE(Field().InBirthScope(LBattleSide::BSide, spot));
        }
    }
}

TEST_F(BattleAIRobotTest, AShooterSpotKeepsItsDistanceWithinTheAreaWhereTheFewestOwnUnitsStand) {
    const std::unique_ptr<BattleAIRobot> robot = NewRobot();
    BattleAIPosSelector& selector = robot->PosSelector();
    selector.InitBattleSceneData(LBattleSide::BSide);
    selector.SetRect({0, 1500, 2000, 600});
    // Far beyond reach, the spot is the front edge; the back 200 cm are never used.
    EXPECT_EQ(selector.GetSoliderPosByTarget({0, 0, -1000}, 600), XVector3(0, 0, 1200));
    EXPECT_EQ(selector.GetSoliderPosByTarget({0, 0, 5000}, 600), XVector3(0, 0, 1600));

    // Side B's hero, of radius 50, crowds the spots of x 0 and 100.
    HeroB().SetPosition({0, 0, 1200});
    selector.InitBattleSceneData(LBattleSide::BSide);
    const XVector3 spot = selector.GetSoliderPosByTarget({0, 0, -1000}, 600);
    EXPECT_EQ(spot, XVector3(200, 0, 1200));
    EXPECT_TRUE(Field().InBirthScope(LBattleSide::BSide, spot));

    // A rectangle 150 wide tries the target's x alone; outside the birth scope that gives x 0.
    selector.SetRect({0, 1500, 150, 600});
    EXPECT_EQ(selector.GetSoliderPosByTarget({5000, 0, -1000}, 600), XVector3(0, 0, 1200));
}

TEST_F(BattleAIRobotTest, SideAsShooterSpotIsClampedToItsFrontEdge) {
    auto robot = std::make_unique<BattleAIRobot>(View(), LBattleSide::ASide, kRobotId);
    BattleAIPosSelector& selector = robot->PosSelector();
    selector.InitBattleSceneData(LBattleSide::ASide);
    selector.SetRect({0, -1000, 2000, 800});
    EXPECT_EQ(selector.GetSoliderPosByTarget({0, 0, 900}, 600).z, -600);
}

TEST_F(BattleAIRobotTest, ACardWithoutUnitsGoesNowhere) {
    Deal({{.cost = 100, .value = 9}});
    const_cast<Config::CfgBattleCard&>(*PlayerB().m_CurCardData[0]->m_cfgCard).clear_items();
    const std::unique_ptr<BattleAIRobot> robot = NewRobot();
    BattleAIPosSelector& selector = robot->PosSelector();
    selector.InitBattleSceneData(LBattleSide::BSide);
    EXPECT_EQ(selector.GetCardBirthPos(*PlayerB().m_CurCardData[0]), XVector3::zero);
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("GetCardBirthPos fail 1")));
}

TEST_F(BattleAIRobotTest, TheTargetIsTheMostMenacingEnemyAndOnlyEnemiesInTheAreaCount) {
    const std::unique_ptr<BattleAIRobot> robot = NewRobot();
    BattleAIPosSelector& selector = robot->PosSelector();
    selector.InitBattleSceneData(LBattleSide::BSide);
    EXPECT_EQ(selector.TargetObj().get(), &HeroA());
    EXPECT_THAT(selector.EnemyFightObjs(), Contains(Pointer(&HeroA())));
    for (const std::shared_ptr<LFightObject>& unit : selector.SelfFightObjs())
        EXPECT_EQ(unit->GetBattleSide(), LBattleSide::BSide);

    Deal({{.cost = 100, .value = 9}});
    selector.FilterEnemyByScope(*PlayerB().m_CurCardData[0]);
    EXPECT_THAT(selector.EnemyFightObjs(), IsEmpty());
    HeroA().SetPosition({1000, 0, 1800});
    selector.InitBattleSceneData(LBattleSide::BSide);
    selector.FilterEnemyByScope(*PlayerB().m_CurCardData[0]);
    EXPECT_THAT(selector.EnemyFightObjs(), ElementsAre(Pointer(&HeroA())));
}

TEST_F(BattleAIRobotTest, TheManagerPlaysNeitherInAReplayNorForAReport) {
    SetRobotRow("IntervalTime: 0");
    BattleAIRobotMgr manager(View());
    PlayerB().m_aiId = kRobotId;
    manager.CreateOneAIRobot(PlayerB());
    ASSERT_THAT(manager.Robots(), SizeIs(1));
    EXPECT_EQ(manager.Robots()[0]->BattleSide(), LBattleSide::BSide);
    EXPECT_EQ(manager.Robots()[0]->AiType(), EAIRobotType::EAI_Normal);

    // Every displayed battle replays its start record.
    ASSERT_TRUE(m_root.IsClientReplay());
    Deal({{.cost = 100, .value = 9}});
    manager.Robots()[0]->SetCardHandler([this](GHolder&, const LCardInfo&, const XVector3&, LBattleSide) {
        handed.push_back({});
        return true;
    });
    RunFrames(5);
    manager.OnRun(kFrameMS);
    EXPECT_THAT(handed, IsEmpty());

    manager.DoEnd();
    EXPECT_THAT(manager.Robots(), IsEmpty());
}

struct ComboCase {
    int32_t ownTanks;
    int32_t ownShooters;
    std::string group;
    int32_t expected;
};

TEST(BattleAIRuleComboTest, AMixGainsAndWhatTheSideLacksGainsAgain) {
    // Candidates 0 and 1 are tanks, 2 and 3 shooters, 4 neither.
    std::vector<std::shared_ptr<LCardInfo>> candidates;
    for (const int32_t aiType : {2, 2, 3, 3, 1}) {
        auto row = std::make_shared<Config::CfgBattleCard>();
        row->add_aitype(aiType);
        auto card = std::make_shared<LCardInfo>();
        card->m_cfgCard = std::move(row);
        candidates.push_back(std::move(card));
    }
    Config::CfgBattleAIRobot cfg;
    cfg.set_combopower(10);
    const std::vector<ComboCase> cases = {
        {2, 1, "0,2,3", 20},  // 1.5 shooters < 2 tanks, and the group brings more shooters.
        {2, 1, "0,1,2", 10},  // It brings more tanks.
        {2, 1, "2,3", 10},    // No mix, but more shooters.
        {0, 2, "0,1,2", 20},  // 3 shooters > 0 tanks, and more tanks.
        {3, 2, "0,2", 10},    // 3 = 3: no second bonus.
        {1, 0, "4", 0},      {1, 0, "", 0}, {1, 0, "0,9,x,2", 10},  // What names no candidate is passed over.
    };
    for (const ComboCase& c : cases) {
        EXPECT_EQ(BattleAIRuleCombo(c.group, candidates, cfg, c.ownTanks, c.ownShooters).GetPower(),
                  c.expected)
            << c.group << " with " << c.ownTanks << " tanks and " << c.ownShooters << " shooters";
    }
}

TEST(AIDynamicKnapSackTest, RemembersEveryGroupThatBecameABestAndTiesTakeTheNewer) {
    // Weights 1, 1, 2 and values 3, 3, 6 within 2: "0" fills both capacities, "0,1" then "1" replace it,
    // and "2" ties with "0,1".
    const std::vector<int32_t> values = {3, 3, 6};
    const std::vector<int32_t> weights = {1, 1, 2};
    AIDynamicKnapSack knapsack(3, 2, values, weights, nullptr, false);
    EXPECT_EQ(knapsack.BestValue(2), 6);
    EXPECT_EQ(knapsack.BestGroup(2), "2");
    EXPECT_EQ(knapsack.BestGroup(1), "1");
    std::vector<std::pair<std::string, int32_t>> groups;
    for (const auto& [text, value] : knapsack.GetValuableGroup())
        groups.emplace_back(text, value);
    EXPECT_THAT(groups, ElementsAre(Pair("0", 3), Pair("0,1", 6), Pair("1", 3), Pair("2", 6)));

    // Weights of 0 all fit, and the group grows in the order of the items.
    AIDynamicKnapSack weightless(3, 0, values, std::vector<int32_t>{0, 0, 0}, nullptr, false);
    EXPECT_EQ(weightless.BestGroup(0), "0,1,2");
    EXPECT_EQ(weightless.BestValue(0), 12);
}

}  // namespace
}  // namespace Zorlo
