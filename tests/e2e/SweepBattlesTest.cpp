// zorlo-sweep battles on the packed sample: each start file played with the player's hands on side A, then
// replayed from the record that the battle kept.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

#include "engine/base/Files.h"
#include "engine/platform/Device.h"
#include "net/proto/Battle.pb.h"
#include "support/RecordedInputs.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

namespace Zorlo::Testing {
namespace {

using testing::HasSubstr;
using Json = nlohmann::ordered_json;

// The heroes of the sample's skirmish take the first hero keys, in the order of the record, side A's first.
constexpr int32_t kFirstHeroA = 11'000'001;
constexpr int32_t kFirstHeroB = 11'000'006;
constexpr int32_t kBigSkillOfFirstHero = 31;
constexpr int32_t kAuto = 1;    // SectionAuto: the AI asks for the big skill with an input
constexpr int32_t kByHand = 2;  // SectionManual
constexpr int32_t kSideA = 1;
constexpr int32_t kLeaveEarly = 14;  // a client command: the battle ends at once, for the side it names

Json Cast(int32_t frame, int32_t uniqueId, int32_t caster, int32_t skillId, int32_t target) {
    return RecordedInput(ZProto::CmdPvpSendSkill,
                         LittleEndian({frame, uniqueId, 1, caster, skillId, target, 0, 0, 0}));
}

Json Switch(int32_t frame, int32_t uniqueId, int32_t aiSkillType) {
    return RecordedInput(ZProto::CmdPvpClientChangeAiSkill,
                         LittleEndian({frame, uniqueId, 1, aiSkillType, kSideA}));
}

Json LeaveEarly(int32_t frame, int32_t uniqueId, int32_t winner) {
    return RecordedInput(ZProto::CmdPvpClientTransform,
                         LittleEndian({frame, uniqueId, 1, kLeaveEarly, winner}));
}

// The sample's cards, by what they bring: footmen, and a Shieldwarden alone.
constexpr int32_t kFootmen = 501;
constexpr int32_t kShieldwarden = 502;
constexpr int32_t kNoCard = 1201;  // a unit's id, and none of the card table's
// Side A's birth area on the sample's plains, x from -2000 to 2000 and z from -3500 to -500.
constexpr int32_t kBirthX = 300;
constexpr int32_t kBirthZ = -1500;
constexpr int32_t kOffTheMap = 2'000'000;

Json Card(int32_t frame, int32_t uniqueId, int32_t cardId, int32_t x, int32_t z) {
    return RecordedInput(ZProto::CmdPvpSendSoldiers, LittleEndian({frame, uniqueId, 1, cardId, x, 0, z}));
}

Json SampleBattle(const std::string& name) {
    return Json::parse(AsText(Files::Read(Engine::DeviceFacts().dataFolder + "/battles/" + name + ".json")));
}

std::vector<Json> LinesOf(const std::string& output) {
    std::vector<Json> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        lines.push_back(Json::parse(line));
    return lines;
}

class SweepBattlesTest : public testing::Test {
protected:
    std::vector<std::string> Write(const std::vector<Json>& records) {
        std::vector<std::string> files;
        for (const Json& record : records)
            files.push_back(m_starts.Write(fmt::format("start{}.json", ++m_written), record.dump()));
        return files;
    }

    static ProgramResult Sweep(const std::vector<std::string>& files,
                               const std::vector<std::string>& options = {}) {
        std::vector<std::string> arguments = {"battles"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        arguments.insert(arguments.end(), files.begin(), files.end());
        return RunProgram("zorlo-sweep", arguments);
    }

    /// The lines of a run that is to succeed.
    std::vector<Json> Lines(const std::vector<Json>& records, const std::vector<std::string>& options = {}) {
        const ProgramResult run = Sweep(Write(records), options);
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        return LinesOf(run.output);
    }

    TempFolder m_starts;
    int m_written = 0;
};

TEST_F(SweepBattlesTest, ThePlayersInputsAreRecordedInTheirFramesAndReplayTheSameBattle) {
    // The first hero's anger is full by frame 300: Auto would have cast its big skill in frame 282.
    constexpr int32_t kTapFrame = 300;
    Json record = SampleBattle("skirmish");
    const Json autoOn = Switch(0, 1, kAuto);
    const Json byHand = Switch(240, 2, kByHand);
    const Json tap = Cast(kTapFrame, 3, kFirstHeroA, kBigSkillOfFirstHero, kFirstHeroB);
    const Json leave = LeaveEarly(500, 4, kSideA);
    record["BattleMsg"] = {autoOn, byHand, tap, leave};
    Json untapped = record;
    untapped["BattleMsg"] = {autoOn, byHand, leave};
    const std::vector<Json> lines = Lines({record, untapped});
    ASSERT_EQ(lines.size(), 2);
    const Json& line = lines[0];
    EXPECT_EQ(line.at("replay"), "same");
    EXPECT_EQ(lines[1].at("replay"), "same");
    // zorlo-battle's line, and the comparison after it.
    EXPECT_EQ(std::vector<std::string>({line.begin().key(), std::prev(line.end()).key()}),
              std::vector<std::string>({"result", "replay"}));

    // The player's own inputs come back as they were sent, stamped with the frame they carry. Between the
    // switches, Auto's heroes asked for their big skills themselves, and the record keeps those too.
    const Json& result = line.at("result");
    const Json& inputs = result.at("MsgList");
    ASSERT_GE(inputs.size(), 5);
    EXPECT_EQ(inputs.front(), autoOn);
    EXPECT_EQ(inputs[inputs.size() - 3], byHand);
    EXPECT_EQ(inputs[inputs.size() - 2], tap);
    EXPECT_EQ(inputs.back(), leave);
    for (size_t index = 1; index + 3 < inputs.size(); ++index)
        EXPECT_EQ(inputs[index].at("BattleMsgId"), ZProto::CmdPvpSendSkill) << index;

    // The tap casts.
    EXPECT_NE(line.at("digests"), lines[1].at("digests"));

    // Leaving early in frame 500 ends the battle in the next, a win for side A.
    EXPECT_EQ(result.at("MaxFrame"), 501);
    EXPECT_EQ(result.at("Result"), ZProto::Win);
}

TEST_F(SweepBattlesTest, SideAsBigSkillsWaitForThePlayer) {
    // zorlo-battle leaves them to the AI, as a logic-only battle does.
    const std::vector<std::string> files = Write({SampleBattle("duel")});
    const ProgramResult server = RunProgram("zorlo-battle", {"--digests", files[0]});
    ASSERT_EQ(server.exitCode, 0) << server.errors;
    const ProgramResult swept = Sweep(files);
    ASSERT_EQ(swept.exitCode, 0) << swept.errors;

    Json played = Json::parse(swept.output);
    EXPECT_EQ(played.at("replay"), "same");
    played.erase("replay");
    EXPECT_EQ(played.at("result").at("MsgList"), Json::array());
    EXPECT_NE(played.at("digests"), Json::parse(server.output).at("digests"));
}

TEST_F(SweepBattlesTest, AFaultChangesTheBattleFromItsFrameOnAndTheReplayHasItToo) {
    constexpr int32_t kFaultFrame = 120;
    Json record = SampleBattle("skirmish");
    record["BattleMsg"] = {Cast(300, 1, kFirstHeroA, kBigSkillOfFirstHero, kFirstHeroB)};
    const Json plain = Lines({record}).at(0);
    for (const char* kind : {"mover", "damage", "random"}) {
        SCOPED_TRACE(kind);
        const std::vector<Json> lines =
            Lines({record}, {"--fault", kind, "--fault-frame", std::to_string(kFaultFrame)});
        ASSERT_EQ(lines.size(), 1);
        const Json& changed = lines[0];
        EXPECT_EQ(changed.at("replay"), "same");
        EXPECT_NE(changed, plain);

        const Json& before = plain.at("digests");
        const Json& after = changed.at("digests");
        size_t unchanged = 0;
        while (unchanged < std::min(before.size(), after.size()) && before[unchanged] == after[unchanged])
            ++unchanged;
        ASSERT_LT(unchanged, before.size());
        EXPECT_GE(before[unchanged].at("frame"), kFaultFrame);
    }
}

TEST_F(SweepBattlesTest, ABattleThatOutlastsItsReplaysEndIsComparedUpToThatEnd) {
    // Twelve heroes a side with Auto on: their big skills' performances hold the battle's clock while the
    // frames go on, so the time limit comes after the replay's end in frame 1200.
    Json record = SampleBattle("war");
    for (const char* side : {"AHeroList", "BHeroList"}) {
        for (Json& hero : record.at(side))
            hero["Soldier"]["SoldierNum"] = 1000;
    }
    record["BattleMsg"] = {Switch(0, 1, kAuto)};
    const Json line = Lines({record}).at(0);
    const int32_t end = line.at("result").at("MaxFrame");
    ASSERT_GT(end, 1200);
    EXPECT_EQ(line.at("replay"),
              fmt::format("same to the replay's end at frame 1200; the battle went on to {}", end));
}

TEST_F(SweepBattlesTest, TwoBattlesGiveTheSameLinesInEitherOrder) {
    Json skirmish = SampleBattle("skirmish");
    skirmish["BattleMsg"] = {Switch(0, 1, kAuto), Switch(300, 2, kByHand)};
    const std::vector<std::string> files = Write({skirmish, SampleBattle("duel")});
    const ProgramResult forward = Sweep(files);
    const ProgramResult backward = Sweep({files[1], files[0]});
    ASSERT_EQ(forward.exitCode, 0) << forward.errors;
    ASSERT_EQ(backward.exitCode, 0) << backward.errors;
    const std::vector<Json> first = LinesOf(forward.output);
    const std::vector<Json> second = LinesOf(backward.output);
    ASSERT_EQ(first.size(), 2);
    ASSERT_EQ(second.size(), 2);
    EXPECT_EQ(first[0], second[1]);
    EXPECT_EQ(first[1], second[0]);
}

TEST_F(SweepBattlesTest, APlayedCardIsNotReplayedAndOneThatTookNoEffectIs) {
    Json plain = SampleBattle("skirmish");
    plain["BattleMsg"] = {LeaveEarly(300, 1, kSideA)};
    const auto with = [&](std::vector<Json> cards) {
        Json record = plain;
        for (Json& card : cards)
            record["BattleMsg"].push_back(std::move(card));
        return record;
    };
    const std::vector<Json> lines = Lines({
        plain,
        with({Card(20, 2, kFootmen, kBirthX, kBirthZ)}),
        // One of frame 0 waits until the players stand; one off the map or on the enemy's side is played as
        // well; one after the player has left is never taken.
        with({Card(0, 2, kShieldwarden, kOffTheMap, kBirthZ), Card(20, 3, kFootmen, kBirthX, -kBirthZ),
              Card(400, 4, kFootmen, kBirthX, kBirthZ)}),
        // The battle skips a card that the table lacks, with an error, as if it had not come.
        with({Card(20, 2, kNoCard, kBirthX, kBirthZ), Card(400, 3, kFootmen, kBirthX, kBirthZ)}),
    });
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0].at("replay"), "same");
    EXPECT_EQ(lines[1].at("replay"), "not replayable: 1 card was played, which a record does not keep");
    EXPECT_EQ(lines[2].at("replay"), "not replayable: 2 cards were played, which a record does not keep");
    EXPECT_EQ(lines[3].at("replay"), "same");
    for (size_t played = 1; played <= 2; ++played) {
        EXPECT_NE(lines[played].at("digests"), lines[0].at("digests")) << played;
        EXPECT_EQ(lines[played].at("result").at("MsgList"), lines[0].at("result").at("MsgList")) << played;
    }
    EXPECT_EQ(lines[3].at("digests"), lines[0].at("digests"));
    EXPECT_EQ(lines[3].at("result"), lines[0].at("result"));
    EXPECT_EQ(lines[3].at("errors"), lines[0].at("errors").get<int32_t>() + 1);
}

TEST_F(SweepBattlesTest, ARecordThatCannotBePlayedStopsTheRunAndIsNamed) {
    Json sameUsers = SampleBattle("duel");
    sameUsers["BUserId"] = sameUsers.at("AUserId");
    Json replay = SampleBattle("duel");
    replay["SyncMode"] = 65;
    for (const auto& [record, fault] :
         {std::pair(sameUsers, "AUserId and BUserId are both 1"),
          std::pair(replay, "SyncMode 65 replays its BattleMsg: a played battle lacks ServerBattle (64)")}) {
        const std::vector<std::string> files = Write({SampleBattle("duel"), record});
        const ProgramResult run = Sweep(files);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(LinesOf(run.output).size(), 1);
        EXPECT_THAT(run.errors, HasSubstr(files[1] + ": " + fault));
    }
}

}  // namespace
}  // namespace Zorlo::Testing
