// The sample's battle content, packed by the build: its heroes fight by their own scripts.
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <random>
#include <sstream>

#include "battle/flow/events/BattleEventArgs.h"
#include "battle/flow/layout/MapLayout.h"
#include "battle/flow/server/RecordJson.h"
#include "battle/units/buffs/LBuff.h"
#include "battle/units/skills/LFightSkill.h"
#include "battle/units/skills/LFightSkillItem.h"
#include "config/PBData.h"
#include "config/proto/Units.pb.h"
#include "engine/base/Files.h"
#include "engine/platform/Device.h"
#include "framework/core/buffers/ByteArrayReadOnly.h"
#include "script/XScriptTable.h"
#include "support/BattleFixture.h"
#include "support/RunProgram.h"

namespace Zorlo {
namespace {

using namespace Testing;
using namespace testing;

constexpr int32_t kShieldbearer = 1101;  // infantry, whose normal attack is a blow
constexpr int32_t kLancer = 1104;        // cavalry, which stuns nobody
constexpr int32_t kSoldiers = 1000;
constexpr int32_t kSoldier = 1201;
constexpr int32_t kVanguard = 1113;  // infantry, who opens with a sweep
constexpr int32_t kSweep = 22;       // throws back what it hits by 1 m
constexpr int32_t kSweepThrowCm = 100;
constexpr int32_t kFirstHero = 1101;
constexpr int32_t kHeroCount = 13;
constexpr int32_t kMostHeroesASide = 12;  // the hero layers of each side
constexpr int32_t kStun = 101;            // a buff
constexpr int32_t kStunState = 21;
constexpr int32_t kBash = 13;  // the skill that gives the stun
constexpr int32_t kStunMS = 1500;

/// On the packed sample's tables, scripts and layout instead of the tests' own.
class SampleBattleTest : public BattleTest {
protected:
    explicit SampleBattleTest(View view = View::None) : BattleTest(view) {
        const std::filesystem::path content = Engine::DeviceFacts().packagedFolder;  // the build's
        Config::PBData::ClearDic();
        Config::PBData::SetCfgData(Files::Read(content / "zorlo_pbdata.bytes"));
        ByteArrayReadOnly scripts(Files::Read(content / "jsonbin.bytes"));
        LInterface::ScriptTable().SetScripts(ScriptFile::Read(scripts));
        ByteArrayReadOnly layout(Files::Read(content / "plains.bytes"));
        m_layout = MapLayout::Read(layout);
    }

public:
    /// With the skills of its unit row, every one of them usable at its level.
    static std::shared_ptr<HeroInfo> SampleHero(int32_t unitId, int32_t soldiers = kSoldiers,
                                                int32_t level = 1) {
        auto hero = std::make_shared<HeroInfo>();
        hero->Id = unitId;
        hero->Level = level;
        hero->Soldier.Id = kSoldier;
        hero->Soldier.SoldierNum = soldiers;
        for (const int32_t skillId : Config::PBData::UnitDic()[unitId]->hskill())
            hero->SkillInfos.push_back({.Id = skillId, .Level = level, .Lock = 1});
        return hero;
    }

protected:
    void StartDuel(int32_t heroA, int32_t heroB) {
        m_record->AHeroList = {SampleHero(heroA)};
        m_record->BHeroList = {SampleHero(heroB)};
        StartFight();
    }

    /// Runs frames until `done` holds, for at most `limit`; false if it never did.
    bool RunUntil(const std::function<bool()>& done, int limit = 300) {
        for (int frame = 0; frame < limit; ++frame) {
            if (done())
                return true;
            RunFrames(1);
        }
        return done();
    }

    void Stun(LHeroObject& hero, LHeroObject& by) {
        int32_t removeNum = 0;
        const auto args = LBuff::CreateBuffInitArgsBySkillId(m_holder, kBash, 1, kStun, removeNum);
        ASSERT_TRUE(hero.AddBuffFromWho(&by, kStun, kStunMS, args));
        ASSERT_TRUE(hero.HasSubState(kStunState));
    }

    static std::shared_ptr<LFightSkillItem> CurrentCast(const LHeroObject& hero) {
        return hero.currSkill() ? hero.currSkill()->GetCurrSkillItem() : nullptr;
    }

    static int32_t SoldiersOf(const LHeroObject& hero) { return hero.GetArmyObject()->soldierNum(); }

    /// The heroes and the seed of the sample's start record `name`.
    void LineUpAs(const std::string& name) {
        const Bytes text = Files::Read(Engine::DeviceFacts().dataFolder + "/battles/" + name + ".json");
        const std::shared_ptr<CPushBeginWar> record =
            StartRecordFromJson(nlohmann::ordered_json::parse(text));
        m_record->RandSeed = record->RandSeed;
        m_record->AHeroList = record->AHeroList;
        m_record->BHeroList = record->BHeroList;
    }
};

class ShownSampleBattleTest : public SampleBattleTest {
protected:
    ShownSampleBattleTest() : SampleBattleTest(View::Shown) {}
};

TEST_F(SampleBattleTest, AStunHaltsTheWalkAndTheAIWalksOnAfterIt) {
    StartDuel(kShieldbearer, kLancer);
    ASSERT_TRUE(RunUntil([&] { return HeroA().IsMoving(); }));

    Stun(HeroA(), HeroB());
    const XVector3 stoppedAt = HeroA().GetPosition();
    EXPECT_FALSE(HeroA().IsMoving());
    RunFrames(kStunMS / 100 - 1);
    EXPECT_EQ(HeroA().GetPosition(), stoppedAt);
    EXPECT_FALSE(CurrentCast(HeroA()));

    ASSERT_TRUE(RunUntil([&] { return !HeroA().HasSubState(kStunState); }, 10));
    EXPECT_TRUE(RunUntil([&] { return HeroA().IsMoving() || CurrentCast(HeroA()); }, 10));
    EXPECT_THAT(m_log.TakeErrors(), IsEmpty());
}

TEST_F(SampleBattleTest, AStunInMidCastCancelsTheHitAndTheAIResumesAfterIt) {
    StartDuel(kShieldbearer, kLancer);
    // The lancer's own blows do not touch its soldiers; only the shieldbearer's do.
    ASSERT_TRUE(RunUntil([&] {
        const auto cast = CurrentCast(HeroA());
        return cast && cast->GetPhase() == LFightSkillPhase::SKILL_PHASE_PRE;
    }));
    const std::shared_ptr<LFightSkillItem> cast = CurrentCast(HeroA());
    const int32_t soldiers = SoldiersOf(HeroB());

    Stun(HeroA(), HeroB());
    EXPECT_TRUE(cast->IsEnd());
    EXPECT_FALSE(HeroA().currSkill());
    RunFrames(kStunMS / 100 - 1);
    EXPECT_EQ(SoldiersOf(HeroB()), soldiers) << "The cancelled blow landed, or another was struck.";

    ASSERT_TRUE(RunUntil([&] { return !HeroA().HasSubState(kStunState); }, 10));
    EXPECT_TRUE(RunUntil([&] { return SoldiersOf(HeroB()) < soldiers; }, 50))
        << "The shieldbearer did not strike again.";
    EXPECT_THAT(m_log.TakeErrors(), IsEmpty());
}

// The vanguard opens with its sweep, whose hit throws the lancer 1 m back along the field, away from it, at
// once.
TEST_F(SampleBattleTest, TheVanguardsSweepThrowsBackTheHeroItHits) {
    StartDuel(kVanguard, kLancer);
    ASSERT_TRUE(
        RunUntil([&] { return CurrentCast(HeroA()) && HeroA().currSkill()->GetSkillId() == kSweep; }));
    const int32_t soldiers = SoldiersOf(HeroB());
    XVector3 before;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (SoldiersOf(HeroB()) < soldiers)
                return true;
            before = HeroB().GetPosition();
            return false;
        },
        20));
    const int32_t away = HeroB().GetPosition().z > HeroA().GetPosition().z ? 1 : -1;
    EXPECT_EQ(HeroB().GetPosition(), before + XVector3(0, 0, away * kSweepThrowCm));
    EXPECT_THAT(m_log.TakeErrors(), IsEmpty());
}

// The records for a view come from the battle's pool. Only a displayed battle needs them.
TEST_F(SampleBattleTest, AWholeLogicOnlyBattleTakesNoViewRecord) {
    constexpr int kMostFrames = 3000;
    LineUpAs("war");
    const int64_t taken = BattleEventArgs::TakenOnThisThread();
    StartFight();
    RunFrames(kMostFrames);
    ASSERT_GT(m_root.location(), PlayerState::Battling) << "The battle has not ended.";
    EXPECT_EQ(BattleEventArgs::TakenOnThisThread(), taken);
}

TEST_F(ShownSampleBattleTest, ADisplayedBattleTakesViewRecords) {
    constexpr int kFrames = 100;
    LineUpAs("war");
    const int64_t taken = BattleEventArgs::TakenOnThisThread();
    StartFight();
    RunFrames(kFrames);
    EXPECT_GT(BattleEventArgs::TakenOnThisThread(), taken);
}

/// The line of each battle of the sample's start record `name`, as zorlo-battle prints it.
std::vector<nlohmann::json> RunSampleBattle(const std::string& name, std::vector<std::string> options = {}) {
    options.push_back(Engine::DeviceFacts().dataFolder + "/battles/" + name + ".json");
    const ProgramResult run = RunProgram("zorlo-battle", options);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    std::vector<nlohmann::json> lines;
    std::istringstream output(run.output);
    for (std::string line; std::getline(output, line);)
        lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(SampleStartRecordsTest, EachIsDecidedByKillsWithoutAnErrorAndAnotherSeedFightsAnotherBattle) {
    constexpr int32_t kWin = 0;
    constexpr int32_t kLost = 1;
    for (const std::string name : {"duel", "skirmish", "war"}) {
        SCOPED_TRACE(name);
        const std::vector<nlohmann::json> battles = RunSampleBattle(name, {"--digests"});
        ASSERT_EQ(battles.size(), 1u);
        const nlohmann::json& result = battles[0]["result"];
        EXPECT_EQ(battles[0]["errors"], 0);
        EXPECT_THAT(result["Result"].get<int32_t>(), AnyOf(kWin, kLost));
        EXPECT_THAT(result["MaxFrame"].get<int32_t>(), AllOf(Ge(300), Le(1100)));
        const char* loser = result["Result"] == kWin ? "LeftEnemySoldierNum" : "LeftSoldierNum";
        EXPECT_EQ(result[loser], 0) << "Side " << (result["Result"] == kWin ? "B" : "A")
                                    << " has soldiers left.";

        const std::vector<nlohmann::json> reseeded = RunSampleBattle(name, {"--digests", "--seed", "4242"});
        ASSERT_EQ(reseeded.size(), 1u);
        EXPECT_EQ(reseeded[0]["errors"], 0);
        EXPECT_NE(reseeded[0]["digests"], battles[0]["digests"]);
    }
}

/// ZORLO_SAMPLE_LINEUPS of them, 100 unless it says otherwise.
int LineUpCount() {
    const char* count = std::getenv("ZORLO_SAMPLE_LINEUPS");
    return count ? std::atoi(count) : 100;
}

/// Up to twelve of the heroes a side, in any order, with from 100 to 1,500 soldiers at levels 1 to 10.
CPushBeginWar::HeroList RandomSide(std::mt19937& random) {
    std::vector<int32_t> heroes(kHeroCount);
    std::iota(heroes.begin(), heroes.end(), kFirstHero);
    std::shuffle(heroes.begin(), heroes.end(), random);
    heroes.resize(std::uniform_int_distribution(1, kMostHeroesASide)(random));
    CPushBeginWar::HeroList side;
    for (const int32_t unitId : heroes) {
        side.push_back(SampleBattleTest::SampleHero(unitId, std::uniform_int_distribution(100, 1500)(random),
                                                    std::uniform_int_distribution(1, 10)(random)));
    }
    return side;
}

std::string Describe(const CPushBeginWar& record) {
    std::string text = fmt::format("seed {}:", record.RandSeed);
    for (const auto* side : {&record.AHeroList, &record.BHeroList}) {
        for (const std::shared_ptr<HeroInfo>& hero : *side)
            text += fmt::format(" {}x{}@{}", hero->Id, hero->Soldier.SoldierNum, hero->Level);
        text += side == &record.AHeroList ? " against" : "";
    }
    return text;
}

// A battle that runs into its time limit is a draw, which also ends it.
TEST_F(SampleBattleTest, RandomLineUpsAndSeedsAllEndCleanly) {
    constexpr int kMostFrames = 3000;
    std::mt19937 random(20250101);
    for (int battle = 0; battle < LineUpCount(); ++battle) {
        m_record->RandSeed = static_cast<int32_t>(random());
        m_record->AHeroList = RandomSide(random);
        m_record->BHeroList = RandomSide(random);
        SCOPED_TRACE(Describe(*m_record));
        StartFight();
        RunFrames(kMostFrames);
        ASSERT_GT(m_root.location(), PlayerState::Battling) << "The battle has not ended.";
        ASSERT_THAT(m_log.TakeErrors(), IsEmpty());
    }
}

}  // namespace
}  // namespace Zorlo
