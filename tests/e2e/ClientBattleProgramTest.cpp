// zorlo --battle: the sample's battles shown headless, with their views, against zorlo-battle's lines.
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <ranges>
#include <sstream>

#include "engine/base/Files.h"
#include "engine/platform/Device.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

namespace Zorlo::Testing {
namespace {

using Json = nlohmann::ordered_json;
using testing::MatchesRegex;

// A shown battle is a replay of its start record: it ends as the record's `result` asks, whatever happens on
// the field, and none of the sample's start files names one, which asks for a win of side A. zorlo-battle's
// `Result` is how the fight went.
constexpr int kWin = 0;
constexpr int kLost = 1;
constexpr int kDraw = 2;

std::string SampleBattle(const std::string& name) {
    return Engine::DeviceFacts().dataFolder + "/battles/" + name + ".json";
}

Json OneLine(const ProgramResult& result) {
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 1) << result.output;
    return Json::parse(result.output, nullptr, false);
}

std::vector<Json> Lines(const ProgramResult& result) {
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    std::vector<Json> lines;
    std::istringstream output(result.output);
    for (std::string line; std::getline(output, line);)
        lines.push_back(Json::parse(line, nullptr, false));
    return lines;
}

class ClientBattleProgram : public testing::Test {
protected:
    ProgramResult Show(const std::string& file, std::vector<std::string> options = {}) {
        options.insert(options.begin(), {"--headless", "--mute", "--home", m_home.Path(), "--battle", file});
        return RunProgram("zorlo", options);
    }

    /// zorlo-battle's line for the file, once.
    const Json& Expected(const std::string& name) {
        Json& line = m_expected[name];
        if (line.is_null())
            line = OneLine(RunProgram("zorlo-battle", {"--digests", SampleBattle(name)}));
        return line;
    }

    /// The result record and the digests are the battle's, but for the `Result` that the record asks for;
    /// the errors also count what the views log.
    void ExpectTheSameBattle(const Json& shown, const std::string& name, const std::string& how,
                             int asked = kWin) {
        ASSERT_TRUE(shown.is_object()) << how;
        EXPECT_EQ(shown["result"]["Result"], asked) << how;
        Json record = shown["result"];
        record["Result"] = Expected(name)["result"]["Result"];
        EXPECT_EQ(record, Expected(name)["result"]) << how;
        EXPECT_EQ(shown["digests"], Expected(name)["digests"]) << how;
        EXPECT_FALSE(shown["digests"].empty()) << how;
        EXPECT_TRUE(shown["errors"].is_number_integer()) << how;
    }

    TempFolder m_home;
    std::map<std::string, Json> m_expected;
};

TEST_F(ClientBattleProgram, ShowsEachSampleBattleAsTheServerBuildRunsIt) {
    for (const std::string name : {"duel", "skirmish", "war"})
        ExpectTheSameBattle(OneLine(Show(SampleBattle(name), {"--digests"})), name, name);

    const Json withoutDigests = OneLine(Show(SampleBattle("duel")));
    EXPECT_EQ(withoutDigests["result"], Expected("duel")["result"]) << "Side A wins the duel.";
    EXPECT_EQ(withoutDigests["digests"], Json::array());
}

// In the skirmish side A's troops all fall while side B keeps some (551), so side A has lost. Shown, the
// battle ends as its record asks with the same troops left, and zorlo-battle reads no result from a record.
TEST_F(ClientBattleProgram, AShownBattleEndsAsItsRecordAsksAndItsTroopsTellHowTheFightWent) {
    const Json& fought = Expected("skirmish")["result"];
    EXPECT_EQ(fought["LeftSoldierNum"], 0);
    EXPECT_GT(fought["LeftEnemySoldierNum"], 0);
    EXPECT_EQ(fought["Result"], kLost);

    Json askingForADraw = Json::parse(Files::Read(SampleBattle("skirmish")));
    ASSERT_FALSE(askingForADraw.contains("result"));
    askingForADraw["result"] = kDraw;
    const TempFolder starts;
    const std::string file = starts.Write("draw.json", askingForADraw.dump());
    EXPECT_EQ(OneLine(RunProgram("zorlo-battle", {"--digests", file})), Expected("skirmish"));
    ExpectTheSameBattle(OneLine(Show(file, {"--digests"})), "skirmish", "asking for a draw", kDraw);
}

// The views find the chosen language's popup and buff icons in its own interface art: what a battle logs is
// only the version check's, which finds no resource server here.
TEST_F(ClientBattleProgram, ABattleLogsNoErrorInEachLanguageOfTheSample) {
    for (const std::string language : {"en_database", "cn_database"}) {
        const ProgramResult result = Show(SampleBattle("skirmish"), {"--digests", "--language", language});
        ExpectTheSameBattle(OneLine(result), "skirmish", language);
        std::istringstream errors(result.errors);
        for (std::string line; std::getline(errors, line);)
            EXPECT_THAT(line, testing::HasSubstr("/version.txt Failed to connect")) << language;
    }
}

// Each battle begins afresh on the holder that the one before it leaves, with its own line.
TEST_F(ClientBattleProgram, StartFilesGivenTogetherAreShownOneAfterAnother) {
    const std::vector<std::string> names{"skirmish", "duel", "skirmish"};
    std::vector<std::string> options{"--digests"};
    for (const std::string& name : names | std::views::drop(1))
        options.insert(options.end(), {"--battle", SampleBattle(name)});
    const std::vector<Json> lines = Lines(Show(SampleBattle(names[0]), options));
    ASSERT_EQ(lines.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i)
        ExpectTheSameBattle(lines[i], names[i], "battle " + std::to_string(i + 1));
}

// The duel takes some 5,400 frames at 60 a second and the replay's own speed, its opening included. Each way
// of showing it faster or slower must be seen in the frames that it needs, and must not change the battle.
TEST_F(ClientBattleProgram, TheFrameRateTheReplaySpeedAndAPauseChangeOnlyHowLongItTakes) {
    const std::string duel = SampleBattle("duel");
    const struct {
        std::vector<std::string> options;
        std::string frames;
    } cases[] = {
        {{"--frame-rate", "30"}, "3600"},
        {{"--frame-rate", "60", "--replay-speed", "2"}, "3600"},
        {{"--replay-speed", "2", "--pause-at", "300:5000"}, "3600"},
        {{"--low-memory"}, "6600"},
        {{"--pause-at", "450:1000"}, "6600"},
    };
    for (const auto& test : cases) {
        std::vector<std::string> options = test.options;
        options.insert(options.end(), {"--digests", "--frames", test.frames});
        const std::string how = testing::PrintToString(options);
        ExpectTheSameBattle(OneLine(Show(duel, options)), "duel", how);
    }

    // What the faster ways end within does not suffice at the normal pace, nor with a long pause.
    for (const std::vector<std::string>& cut :
         {std::vector<std::string>{"--frames", "3600"}, {"--frames", "6600", "--pause-at", "450:30000"}}) {
        const ProgramResult result = Show(duel, cut);
        EXPECT_EQ(result.exitCode, 1) << testing::PrintToString(cut);
        EXPECT_EQ(result.output, "");
        EXPECT_THAT(result.errors,
                    MatchesRegex("(.*\n)?zorlo: " + duel + ": the client stopped before the battle ended\n"));
    }
}

TEST_F(ClientBattleProgram, AStartFileThatCannotBeShownGetsOneLineThatNamesItAndExit1) {
    const Json duel = Json::parse(Files::Read(SampleBattle("duel")));
    Json sameUsers = duel;
    sameUsers["BUserId"] = duel["AUserId"];
    Json noStage = duel;
    noStage["StageId"] = 5;
    Json noHeroes = duel;
    noHeroes["BHeroList"] = Json::array();

    const TempFolder starts;
    const struct {
        std::string text;
        std::string fault;
    } cases[] = {
        {"{\"AUserId\": 1,", ".*syntax error.*"},
        {R"({"AUserId": "1"})", "AUserId: expected a whole number, not \"1\""},
        {sameUsers.dump(), "AUserId and BUserId are both 1"},
        {noStage.dump(), "StageId 5 names no stage of the tables"},
        {noHeroes.dump(), "each side needs a hero; AHeroList has 1 and BHeroList 0"},
    };
    for (const auto& test : cases) {
        const std::string file = starts.Write("bad.json", test.text);
        const ProgramResult result = Show(file, {"--digests"});
        EXPECT_EQ(result.exitCode, 1) << test.text;
        EXPECT_EQ(result.output, "") << test.text;
        EXPECT_THAT(result.errors, MatchesRegex("(.*\n)?zorlo: " + file + ": " + test.fault + "\n"));
    }

    const std::string missing = starts / "missing.json";
    const ProgramResult result = Show(missing);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.errors, MatchesRegex("(.*\n)?zorlo: " + missing + ": No such file or directory\n"));
}

// A record that no battle can take, naming a chief or a hero that no table has or holding a value out of its
// range, is refused by the shown battle as zorlo-battle refuses it, with the same reason, before the battle
// starts: in a window as well as headless, and rather than waiting for armies that never come or playing
// what the record cannot mean.
TEST_F(ClientBattleProgram, ARecordThatNoBattleCanTakeIsRefusedAsTheServerBuildRefusesIt) {
    const Json duel = Json::parse(Files::Read(SampleBattle("duel")));
    Json unknownChief = duel;
    unknownChief["BCheifId"] = 7;
    Json unknownHero = duel;
    unknownHero["BHeroList"][0]["Id"] = 999;
    Json negativeSoldiers = duel;
    negativeSoldiers["AHeroList"][0]["Soldier"]["SoldierNum"] = -5;
    Json unknownSkill = duel;
    unknownSkill["AHeroList"][0]["SkillInfos"][1]["Id"] = 777;

    const TempFolder starts;
    const struct {
        std::string name;
        Json record;
        std::string fault;
    } cases[] = {
        {"chief.json", unknownChief, "BCheifId: 7 is no unit of the unit table"},
        {"hero.json", unknownHero, "BHeroList\\[0\\]\\.Id: 999 is no unit of the unit table"},
        {"soldiers.json", negativeSoldiers, "AHeroList\\[0\\]\\.Soldier\\.SoldierNum: -5 is below 0"},
        {"skill.json", unknownSkill,
         "AHeroList\\[0\\]\\.SkillInfos\\[1\\]\\.Id: 777 is no skill of the skill table"},
    };
    for (const auto& test : cases) {
        const std::string file = starts.Write(test.name, test.record.dump());
        const ProgramResult server = RunProgram("zorlo-battle", {file});
        EXPECT_EQ(server.exitCode, 1) << test.name;
        EXPECT_THAT(server.errors, MatchesRegex("(.*\n)?zorlo-battle: " + file + ": " + test.fault + "\n"));

        const ProgramResult shown = Show(file, {"--frames", "3000"});
        EXPECT_EQ(shown.exitCode, 1) << test.name;
        EXPECT_EQ(shown.output, "") << test.name;
        EXPECT_THAT(shown.errors, MatchesRegex("(.*\n)?zorlo: " + file + ": " + test.fault + "\n"));
    }

    const std::string file = starts / "soldiers.json";
    const ProgramResult windowed =
        RunProgram("zorlo", {"--mute", "--home", m_home.Path(), "--battle", file, "--frames", "3000"},
                   {"SDL_VIDEODRIVER=offscreen"});
    EXPECT_EQ(windowed.exitCode, 1);
    EXPECT_EQ(windowed.output, "");
    EXPECT_THAT(windowed.errors, MatchesRegex("(.*\n)?zorlo: " + file + ": " + cases[2].fault + "\n"));
}

// Records near the most values that a start file may hold: the war with side A's first hero holding
// 32,000 skills, and the duel with side A's chief holding one skill nearly 100,000 times. The client shows
// each with its views and art, and answers it as zorlo-battle does, within 256 MB; the sanitizers' own
// bookkeeping takes more than that.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
TEST_F(ClientBattleProgram, ARecordAtTheStartFilesLimitIsAnsweredWithin256MB) {
    constexpr long kMostKB = 256 * 1024;
    Json heroSkills = Json::parse(Files::Read(SampleBattle("war")));
    Json& skills = heroSkills["AHeroList"][0]["SkillInfos"];
    skills = Json::array();
    for (int index = 0; index < 32'000; ++index)
        skills.push_back({{"Id", 1}, {"Level", 1}});
    Json chiefSkills = Json::parse(Files::Read(SampleBattle("duel")));
    chiefSkills["APlayerSkillList"] = std::vector<int>(99'900, 1);
    const TempFolder starts;
    for (const auto& [name, record] :
         {std::pair{"hero-skills.json", heroSkills}, {"chief-skills.json", chiefSkills}}) {
        SCOPED_TRACE(name);
        const std::string file = starts.Write(name, record.dump());
        std::chrono::microseconds processorTime{};
        long serverKB = 0;
        const Json server = OneLine(RunProgram("zorlo-battle", {file}, {}, processorTime, serverKB));
        ASSERT_TRUE(server["result"].is_object());
        EXPECT_LT(serverKB, kMostKB);
        long shownKB = 0;
        const Json shown =
            OneLine(RunProgram("zorlo", {"--headless", "--mute", "--home", m_home.Path(), "--battle", file},
                               {}, processorTime, shownKB));
        ASSERT_TRUE(shown["result"].is_object());
        EXPECT_EQ(shown["result"]["MaxFrame"], server["result"]["MaxFrame"]);
        EXPECT_LT(shownKB, kMostKB);
    }
}
#endif

TEST_F(ClientBattleProgram, BadUsageExits2) {
    const std::string duel = SampleBattle("duel");
    const std::vector<std::string> cases[] = {
        {"--digests"},
        {"--replay-speed", "2"},
        {"--battle", duel, "--replay-speed", "0"},
        {"--battle", duel, "--replay-speed", "65"},
        {"--battle", duel, "--pause-at", "300"},
        {"--battle", duel, "--pause-at", "0:100"},
        {"--battle", duel, "--pause-at", "30:-1"},
        {"--headless", "--realtime", "--frame-rate", "30"},
        {"--frame-rate", "0"},
        {"--relay", "127.0.0.1:8003"},
        {"--battle", duel, "--relay", "127.0.0.1"},
        {"--battle", duel, "--relay", "localhost:8003"},
        {"--battle", duel, "--side", "B"},
        {"--battle", duel, "--relay", "127.0.0.1:8003", "--side", "C"},
        {"--battle", duel, "--relay", "127.0.0.1:8003", "--side", "2"},
        {"--battle", duel, duel},
    };
    for (const std::vector<std::string>& arguments : cases) {
        const ProgramResult result = RunProgram("zorlo", arguments);
        EXPECT_EQ(result.exitCode, 2) << testing::PrintToString(arguments);
        EXPECT_THAT(result.errors, MatchesRegex("zorlo: [^\n]*\\(try --help\\)\n"));
    }
}

}  // namespace
}  // namespace Zorlo::Testing
