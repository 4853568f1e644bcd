// zorlo-battle, the server build, run as a server runs it: on packed content and start files.
#include <fmt/format.h>
#include <google/protobuf/text_format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

#include "config/PBData.h"
#include "config/proto/Database.pb.h"
#include "engine/base/Files.h"
#include "engine/platform/Device.h"
#include "net/proto/Battle.pb.h"
#include "support/BattleTables.h"
#include "support/Fixtures.h"
#include "support/RecordedInputs.h"
#include "support/RunProgram.h"
#include "support/ScriptJson.h"

namespace Zorlo::Testing {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::Not;
using Json = nlohmann::ordered_json;

// Heroes take keys of kind 11, counted from 1 in each battle; side A's are deployed first.
constexpr int32_t kHeroA = 11'000'001;
// This number holds while side A deploys one hero, as in Duel; a second one there would take it,
// and B's would move on to 11'000'003.
constexpr int32_t kHeroB = 11'000'002;

// The frame stamp comes first in the packed numbers. Caster and target are keys of units in the
// battle, such as kHeroA, while skillId is an id from the tables.
Json Cast(int32_t frame, int32_t uniqueId, int32_t caster, int32_t skillId, int32_t target) {
    return RecordedInput(ZProto::CmdPvpSendSkill,
                         LittleEndian({frame, uniqueId, 1, caster, skillId, target, 0, 0, 0}));
}

// In the calls below, aiSkillType 2 stands for casting by hand and 0 leaves the casting to the AI;
// side 1 is side A.
Json Switch(int32_t frame, int32_t uniqueId, int32_t aiSkillType, int32_t side) {
    return RecordedInput(ZProto::CmdPvpClientChangeAiSkill,
                         LittleEndian({frame, uniqueId, 1, aiSkillType, side}));
}

Json Hero(int32_t unitId) {
    Json skills = Json::array();
    // The loop counts on the ids from kNormalAttack to kBigSkill being consecutive; they give five
    // skills, with the big one at index 4.
    for (int32_t skillId = kNormalAttack; skillId <= kBigSkill; ++skillId)
        skills.push_back({{"Id", skillId}, {"Level", 1}, {"Lock", 1}});
    return {{"Id", unitId},
            {"Level", 1},
            {"SkillInfos", skills},
            {"Soldier", {{"Id", kSoldier}, {"SoldierNum", 1000}}}};
}

/// A duel of two heroes on a stage, who stand where they were put.
Json Duel(int32_t syncMode, int32_t stageId = 1) {
    // The two user ids have to differ, or the program refuses the record. The fixed seed keeps
    // runs of the same duel comparable.
    return {{"AUserId", 1},
            {"BUserId", 2},
            {"AHeroList", {Hero(kInfantry)}},
            {"BHeroList", {Hero(kCavalry)}},
            {"SyncMode", syncMode},
            {"RandSeed", 7},
            {"StageId", stageId}};
}

// SyncMode is a set of bits. Bit 1 has to be set for zorlo-battle to take the record: mode 2 is
// refused, while 65, the value of kRecorded, passes. With bit 64 the battle is a replay, in which
// side A's big skill waits for the inputs in BattleMsg.
constexpr int32_t kLogicOnly = 1;
constexpr int32_t kRecorded = 1 | 64;

/// A logic-only replay in which side A's hero casts its big skill stamped frame `castFrame`, and side A is
/// switched to casting by hand later on.
Json Replay(int32_t castFrame) {
    Json record = Duel(kRecorded);
    // The cast lasts 0.7 s, which is 7 battle frames, so one stamped 29 or 30 is over before the
    // switch stamped 40 acts.
    record["BattleMsg"] = {Cast(castFrame, 1, kHeroA, kBigSkill, kHeroB), Switch(40, 2, 2, 1)};
    return record;
}

/// Each battle's digests.
std::vector<Json> DigestsOf(const std::string& output) {
    // The program prints one JSON object a line and one line a battle, in the order of play, so an
    // index into this list is the battle's place in the run.
    std::vector<Json> digests;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        digests.push_back(Json::parse(line).at("digests"));
    return digests;
}

std::string Md5At(const Json& digests, int32_t frame) {
    for (const Json& digest : digests) {
        if (digest.at("frame") == frame)
            return digest.at("md5");
    }
    return "none at " + std::to_string(frame);
}

struct Content {
    /// Changes to the tables, as BattleTables::Change takes them.
    std::string rows;
    Body stageControl = {Call("wait", {0})};
};

/// The small tables of BattleTables.h, packed with three stages on which the heroes stand still: 1 "arena",
/// which times out after 20 s, 2 "brief", after 3 s, and 3 "endless", after 150 s.
class BattleProgramTest : public FrameworkTest {
protected:
    // Battles run at 10 frames a second: the arena's 20 s make 200 frames, the brief stage's 3 s
    // make 30 and the endless one's 150 s make 1500.
    static constexpr int32_t kArenaFrames = 200;

    // Packing here gives each test of the fixture its content before its body starts. If Pack's
    // fatal assertion fails during construction, GoogleTest skips the body.
    BattleProgramTest() { Pack(m_content, {}); }

    // Builds a source folder, runs zorlo-pack on it and leaves the packed content in out. The row
    // changes go through m_tables to the database that PBData holds in this process, which is then
    // printed as text; the battles run in processes of their own and see the changes only through
    // the packed files.
    void Pack(const TempFolder& out, const Content& content) {
        m_tables.Change(content.rows);
        m_tables.Change(R"(CfgBattleStageList { StageId: 2 RelatedMap: "brief" }
                           CfgBattleStageList { StageId: 3 RelatedMap: "endless" })");
        const TempFolder sources;
        sources.Write("content.json", R"({"version": "1.00001.0.0.0.now"})");
        // A placeholder file makes each folder exist, though it holds no content.
        for (const char* folder : {"art", "tables/languages"})
            sources.Write(std::string(folder) + "/.empty", "");
        std::string tables;
        google::protobuf::TextFormat::PrintToString(*Config::PBData::Database(), &tables);
        sources.Write("tables/config/battle.textproto", tables);
        sources.Write("scripts/skill.json",
                      Tags({{"init", {Call("wait", {500})}, {"target", "skillId", "level", "cast"}}}));
        for (const auto& [stage, seconds] :
             {std::pair("arena", 20), std::pair("brief", 3), std::pair("endless", 150)}) {
            sources.Write(fmt::format("scripts/sceneprepare_{}.json", stage), Tags({{"init", {}}}));
            // All three stages get the same control script, so a script given in Content acts on
            // whichever stage a record names.
            sources.Write(fmt::format("scripts/scenectrl_{}.json", stage),
                          Tags({{"init", content.stageControl}}));
            sources.Write(fmt::format("stages/{}.json", stage), Stage(seconds));
        }
        const ProgramResult packed = RunProgram("zorlo-pack", {sources.Path(), out.Path()});
        ASSERT_EQ(packed.exitCode, 0) << packed.errors;
    }

    /// The start files, written into a folder of their own.
    std::vector<std::string> Write(const std::vector<Json>& records) {
        // The files keep the order of the records, which is the order of play. m_written goes on
        // counting across calls, so a second call in a test leaves the first call's files as they
        // are.
        std::vector<std::string> files;
        for (const Json& record : records)
            files.push_back(m_starts.Write(fmt::format("start{}.json", ++m_written), record.dump()));
        return files;
    }

    ProgramResult Run(const std::vector<std::string>& options, const std::vector<Json>& records) {
        return RunIn(m_content, options, Write(records));
    }

    // Puts the content first, then the options, then the files, as in --content C --seed 9
    // start1.json. The content is a parameter so that a test can play on other packed tables than
    // m_content.
    static ProgramResult RunIn(const TempFolder& content, std::vector<std::string> options,
                               const std::vector<std::string>& files) {
        options.insert(options.begin(), {"--content", content.Path()});
        options.insert(options.end(), files.begin(), files.end());
        return RunProgram("zorlo-battle", options);
    }

    /// The digests of each battle of a run that is to succeed.
    std::vector<Json> Digests(std::vector<std::string> options, const std::vector<Json>& records) {
        // Without this option the lists come out empty. A record played with --repeat 3 yields
        // three lists, one for each play.
        options.push_back("--digests");
        const ProgramResult result = Run(options, records);
        EXPECT_EQ(result.exitCode, 0) << result.errors;
        return DigestsOf(result.output);
    }

    BattleTables m_tables;
    TempFolder m_content;
    TempFolder m_starts;
    int m_written = 0;

private:
    // Doubled braces are fmt's escape for single ones; the lone {} takes the time limit in
    // seconds. The sides' birth areas lie at -300 and 300, with opposite angles. The one grid cell
    // starts at -800000 and is 1600000 long, so it reaches 800000 and has the origin at its
    // centre.
    static std::string Stage(int32_t seconds) {
        return fmt::format(R"({{
            "conditions": [{{"type": "TIME_COUNTDOWN", "value": {}}}, {{"type": "KILL_ALL_ENEMY_EX"}}],
            "scopes": [
                {{"type": "Birth", "side": "ASide", "rect": [0, -300, 2000, 200], "angle": 0}},
                {{"type": "Birth", "side": "BSide", "rect": [0, 300, 2000, 200], "angle": 180}}
            ],
            "cells": [[4]], "gridOrigin": [-800000, 0, -800000], "gridLength": 1600000
        }})",
                           seconds);
    }
};

TEST_F(BattleProgramTest, EachBattlePrintsItsResultRecordAndWhatItLogged) {
    Json record = Duel(kLogicOnly);
    record["AHeroList"][0]["ArmyPos"] = 3;
    const ProgramResult result = Run({"--seed", "9"}, {record});

    ASSERT_EQ(result.exitCode, 0) << result.errors;
    const Json line = Json::parse(result.output);
    // Result, digests and errors make three. ordered_json keeps the printed order, so begin() is
    // the key that comes first on the line.
    EXPECT_EQ(line.size(), 3);
    EXPECT_EQ(line.begin().key(), "result");
    EXPECT_EQ(line.at("digests"), Json::array());
    EXPECT_EQ(line.at("errors"), 0);

    // Nobody moves, so the time limit ends it even; the option's seed takes the place of the record's.
    const Json& outcome = line.at("result");
    EXPECT_EQ(outcome.at("Result"), ZProto::Draw);
    EXPECT_EQ(outcome.at("MaxFrame"), kArenaFrames);
    EXPECT_EQ(outcome.at("RandSeed"), 9);
    EXPECT_EQ(std::pair(outcome.at("ASoldierSum"), outcome.at("LeftEnemySoldierNum")),
              std::pair(Json(1000), Json(1000)));
    const Json& heroA = outcome.at("AHeroList").at(0);
    EXPECT_EQ(std::tuple(heroA.at("Id"), heroA.at("ArmyPos"), heroA.at("SoldierId")),
              std::tuple(Json(kInfantry), Json(3), Json(kSoldier)));
    EXPECT_EQ(heroA.at("SkillList").at(4), Json({{"Id", kBigSkill}, {"Level", 1}, {"Lock", 1}}));
    EXPECT_EQ(outcome.at("BHeroList").at(0).at("Id"), kCavalry);
    EXPECT_EQ(outcome.at("MsgList"), Json::array());
}

TEST_F(BattleProgramTest, ARecordGivesTheSameDigestsOnAFreshHolderAReusedOneAndAfterATimeOut) {
    const Json record = Replay(29);
    const std::vector<Json> fresh = Digests({}, {record});
    ASSERT_THAT(fresh, testing::SizeIs(1));
    // Every 30 battle frames while the fight goes on: the time limit ends it in frame 200.
    ASSERT_THAT(fresh[0], testing::SizeIs(6));
    // The digests fall on frames 30, 60, 90, 120, 150 and 180; the next would be 210, past the end
    // in frame 200.
    EXPECT_EQ(fresh[0].back().at("frame"), 180);
    EXPECT_THAT(fresh[0][0].at("md5").get<std::string>(), MatchesRegex("([0-9A-F]{2}-){15}[0-9A-F]{2}"));

    // Three plays in one process: the second and third start on a holder that has already played,
    // and nothing of the earlier battle may show in their digests.
    EXPECT_THAT(Digests({"--repeat", "3"}, {record}), ElementsAre(fresh[0], fresh[0], fresh[0]));
    // The brief stage's battle times out after 3 s, and the replay's follows it on the same holder.
    const std::vector<Json> afterTimeOut =
        Digests({}, {Duel(kLogicOnly, 2), record, Duel(kRecorded, 2), record});
    // The brief battles reach their limit in frame 30, before a digest is taken, so their lists
    // are empty.
    EXPECT_THAT(afterTimeOut, ElementsAre(IsEmpty(), fresh[0], IsEmpty(), fresh[0]));
}

TEST_F(BattleProgramTest, ARecordedInputActsInTheFrameAfterItsStamp) {
    Json strayCast = Duel(kRecorded);
    strayCast["BattleMsg"] = {Cast(29, 1, 999, kBigSkill, kHeroB)};
    const ProgramResult result = Run({"--digests"}, {Duel(kRecorded), Replay(29), Replay(30), strayCast});
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    const std::vector<Json> runs = DigestsOf(result.output);
    ASSERT_THAT(runs, testing::SizeIs(4));
    const Json& still = runs[0];

    // The cast lasts 0.7 s. Stamped 29, it shows in the digest taken after frame 30; stamped 30, it acts in
    // frame 31, and has gone by the next digest.
    EXPECT_NE(Md5At(runs[1], 30), Md5At(still, 30));
    // Acting from frame 30, the cast is over about frame 37, and by frame 60 the state is the same
    // as without it.
    EXPECT_EQ(Md5At(runs[1], 60), Md5At(still, 60));
    EXPECT_EQ(Md5At(runs[2], 30), Md5At(still, 30));
    // Equality of the whole list also covers the switch stamped 40, which changes no digest
    // either.
    EXPECT_EQ(runs[2], still);

    // A cast of no unit is logged, and changes nothing.
    EXPECT_EQ(runs[3], still);
    std::vector<Json> errors;
    std::istringstream lines(result.output);
    for (std::string line; std::getline(lines, line);)
        errors.push_back(Json::parse(line).at("errors"));
    EXPECT_THAT(errors, ElementsAre(0, 0, 0, 1));
}

// The constructor packed m_content before MinX changed, so the two folders differ in the army's
// edge. Moving one edge by 2 moves the middle by 1, and since the place where a hero stands enters
// the digest, even the first one has to differ.
TEST_F(BattleProgramTest, ACentimetreMovedChangesEveryDigest) {
    const TempFolder moved;
    // A lone hero stands in the middle of its army's width, which now lies 1 cm to the right.
    Pack(moved, {.rows = "CfgArmyList { ArmyId: 1 MinX: -598 }"});
    const Json record = Replay(29);
    const std::vector<Json> before = Digests({}, {record});
    const ProgramResult after = RunIn(moved, {"--digests"}, Write({record}));
    ASSERT_EQ(after.exitCode, 0) << after.errors;
    const std::vector<Json> digests = DigestsOf(after.output);
    ASSERT_THAT(digests, testing::SizeIs(1));
    ASSERT_EQ(digests[0].size(), before[0].size());
    for (size_t index = 0; index < digests[0].size(); ++index)
        EXPECT_NE(digests[0][index], before[0][index]) << index;
}

TEST_F(BattleProgramTest, AStartFileOfTooManyValuesOrHeroesIsRefusedBeforeItIsBuilt) {
    Json manySkills = Duel(kLogicOnly);
    // The list alone reaches 100'000, and the record's other fields take the count over the limit.
    // The seven heroes of the next record are one more than side A's six layers.
    manySkills["APlayerSkillList"] = Json(std::vector<int32_t>(100'000, 1));
    Json manyHeroes = Duel(kLogicOnly);
    manyHeroes["AHeroList"] = Json(std::vector<Json>(7, manyHeroes["AHeroList"][0]));
    const struct {
        Json record;
        std::string fault;
    } cases[] = {
        {manySkills, "the record holds more than 100000 values"},
        {manyHeroes, "AHeroList has 7 heroes, more than side A's 6 hero layers"},
    };
    for (const auto& test : cases) {
        const std::string file = Write({test.record})[0];
        const ProgramResult result = RunIn(m_content, {}, {file});
        EXPECT_EQ(result.exitCode, 1) << test.fault;
        EXPECT_EQ(result.output, "") << test.fault;
        // An exact match, with no room for a log line ahead of it: the record is turned down
        // before a battle is built from it.
        EXPECT_EQ(result.errors, "zorlo-battle: " + file + ": " + test.fault + "\n");
    }
}

TEST_F(BattleProgramTest, ManyLargeStartFilesTakeNoMoreMemoryThanOne) {
    Json record = Duel(kLogicOnly);
    record["APlayerName"] = std::string(size_t{15} << 20, 'x');  // Most of what a start file may hold.
    const std::string file = Write({record})[0];
    const auto peakOf = [&](size_t files) {
        std::vector<std::string> arguments{"--content", m_content.Path()};
        arguments.insert(arguments.end(), files, file);
        std::chrono::microseconds processorTime{};
        long peakKB = 0;
        // The address sanitizer would keep each freed file in its quarantine and so count it as held.
        const ProgramResult result = RunProgram("zorlo-battle", arguments,
                                                {"ASAN_OPTIONS=quarantine_size_mb=0"}, processorTime, peakKB);
        EXPECT_EQ(result.exitCode, 0) << result.errors;
        EXPECT_EQ(std::ranges::count(result.output, '\n'), files);
        return peakKB;
    };
    const long one = peakOf(1);
    // 15 << 10 KB is 15 MiB, the size of one player name. Holding all six texts at once would add
    // at least five of them, 75 MiB, to the peak of a single file.
    EXPECT_LT(peakOf(6), one + (15 << 10)) << "Each file is held only while its battles run.";
}

// A pipe gives its text only once.
TEST_F(BattleProgramTest, AStartFileFromAPipeIsPlayedBesideAPlainOne) {
    const std::vector<std::string> files = Write({Duel(kLogicOnly), Duel(kLogicOnly)});
    const std::string battle = Engine::DeviceFacts().dataFolder + "/bin/zorlo-battle";
    const ProgramResult result =
        RunProgram("/bin/sh", {"-c", fmt::format("cat '{}' | '{}' --content '{}' /dev/stdin '{}'", files[0],
                                                 battle, m_content.Path(), files[1])});
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_EQ(std::ranges::count(result.output, '\n'), 2);
}

TEST_F(BattleProgramTest, AStartFileThatCannotRunGetsOneLineThatNamesItAndExit1) {
    Json sameUsers = Duel(kLogicOnly);
    sameUsers["BUserId"] = 1;
    Json nullHero = Duel(kLogicOnly);
    nullHero["BHeroList"] = {nullptr};
    Json wideSeed = Duel(kLogicOnly);
    wideSeed["RandSeed"] = 1LL << 31;
    Json typo = Duel(kLogicOnly);
    typo["AHeroList"][0]["Soldier"]["SoldierNumber"] = 5;
    Json badInput = Duel(kRecorded);
    badInput["BattleMsg"] = {{{"BattleMsgId", 21016}, {"BattleMsg", 5}}};
    // A fault that quotes a long key or number shows its two ends.
    Json longTypo = Duel(kLogicOnly);
    longTypo["AHeroList"][0]["Soldier"][std::string(1000, 'k')] = 5;
    const std::string longNumber = R"({"RandSeed": 1)" + std::string(1000, '0') + "}";

    // The faults are regular expressions, so brackets and dots meant literally are escaped. A long
    // fault is cut to 160 characters: its first 78, three dots and its last 79. For the long key,
    // the path before it takes 21 of the 78, which leaves 57 k's, and the 30 characters after it
    // leave 49 of the 79.
    const struct {
        std::string text;
        std::string fault;
    } cases[] = {
        {"{\"AUserId\": 1,", ".*syntax error.*"},
        {"[]", "expected an object, not \\[\\]"},
        {R"({"AUserId": "1"})", "AUserId: expected a whole number, not \"1\""},
        {wideSeed.dump(), "RandSeed: 2147483648 is out of range"},
        {typo.dump(), "AHeroList\\[0\\].Soldier.SoldierNumber: the record has no such field"},
        {nullHero.dump(), "BHeroList\\[0\\]: expected an object, not null"},
        {longTypo.dump(), "AHeroList\\[0\\].Soldier.k{57}\\.\\.\\.k{49}: the record has no such field"},
        {longNumber, "number overflow parsing '10{52}\\.\\.\\.0{78}'"},
        {badInput.dump(), "BattleMsg\\[0\\]: .*"},
        {sameUsers.dump(), "AUserId and BUserId are both 1"},
        {Duel(2).dump(), "SyncMode 2 is no logic-only battle: it lacks AttackLand \\(1\\)"},
        {Duel(kLogicOnly, 5).dump(), "StageId 5 names no stage of the tables"},
    };
    for (const auto& test : cases) {
        const std::string file = m_starts.Write("bad.json", test.text);
        const ProgramResult result = RunIn(m_content, {}, {file});
        EXPECT_EQ(result.exitCode, 1) << test.text;
        EXPECT_EQ(result.output, "") << test.text;
        EXPECT_THAT(result.errors, MatchesRegex("(.*\n)?zorlo-battle: " + file + ": " + test.fault + "\n"));
    }

    // A key or a text of the record that the fault quotes leaves it one short line.
    Json brokenKey = Duel(kLogicOnly);
    // A raw line break would split the fault in two, so it has to come out as \x0a, four plain
    // characters.
    brokenKey["AHeroList"][0]["Soldier\nNumber"] = 5;
    Json longInput = Duel(kRecorded);
    longInput["BattleMsg"] = {{{"BattleMsgId", 21016}, {"BattleMsg", "ab\ncd" + std::string(100'000, '!')}}};
    const struct {
        Json record;
        std::string fault;
    } quoting[] = {
        {brokenKey, "AHeroList\\[0\\]\\.Soldier\\\\x0aNumber: the record has no such field"},
        {longInput, "BattleMsg\\[0\\]: .*ab\\\\x0acd!*\\.\\.\\.!*\" for type TYPE_BYTES"},
    };
    for (const auto& test : quoting) {
        const std::string file = m_starts.Write("quoting.json", test.record.dump());
        const ProgramResult result = RunIn(m_content, {}, {file});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_THAT(result.errors, MatchesRegex("zorlo-battle: " + file + ": " + test.fault + "\n"));
        EXPECT_EQ(std::ranges::count(result.errors, '\n'), 1) << result.errors.substr(0, 300);
        // Here file is the path, not the text, so the bound is the path's length plus 300, far
        // below the 100'000 characters of the long input.
        EXPECT_LT(result.errors.size(), file.size() + 300);
    }

    // Deeper than any record, so deep that a walk of it by recursion would overflow the stack.
    constexpr size_t kDepth = 1'000'000;
    // The brackets balance, so the text is well formed and its depth is the one ground for
    // refusing it.
    const std::string deep = m_starts.Write("deep.json", std::string(kDepth, '[') + std::string(kDepth, ']'));
    const ProgramResult nested = RunIn(m_content, {}, {deep});
    EXPECT_EQ(nested.exitCode, 1);
    EXPECT_THAT(nested.errors, MatchesRegex("zorlo-battle: " + deep + ": the text is nested too deeply\n"));

    const std::string missing = m_starts / "missing.json";
    const ProgramResult result = RunIn(m_content, {}, {Write({Duel(kLogicOnly)})[0], missing});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.output, "") << "Every file is read before the first battle.";
    EXPECT_THAT(result.errors, MatchesRegex("zorlo-battle: " + missing + ": No such file or directory\n"));
}

TEST_F(BattleProgramTest, ABattleThatComesToNoResultStopsTheRunWithOneLine) {
    const TempFolder breaking;
    // The loop adds an item to the list while it walks it, which breaks the control script and
    // with it the battle.
    Pack(breaking, {.stageControl = {Set("list", Call("tab_create", {1, 2})),
                                     For("n", "list", {Call("tab_add", {"list", 3})})}});
    const std::vector<std::string> files =
        Write({Duel(kLogicOnly, 2), Duel(kLogicOnly), Duel(kLogicOnly, 2)});
    // The control script is the same on both stages, so each of the three battles would break. The
    // run stops at the first: its file is the one named, and no line is printed.
    const ProgramResult broken = RunIn(breaking, {}, files);
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_THAT(broken.errors, MatchesRegex("(.*\n)?zorlo-battle: " + files[0] +
                                            ": the battle broke off in frame 10: .*\n"));
    EXPECT_EQ(broken.output, "");

    // A replay's own end comes at frame 1200, before the time limit, and builds no result record.
    const std::vector<std::string> twoStages = Write({Duel(kLogicOnly, 3), Duel(kRecorded, 3)});
    const ProgramResult endless = RunIn(m_content, {}, twoStages);
    EXPECT_EQ(endless.exitCode, 1);
    // Parsing the whole output as one value fails if a second line follows, so this also holds the
    // replay to printing none. The plain duel before it runs its full 150 s, 1500 frames.
    EXPECT_EQ(Json::parse(endless.output).at("result").at("MaxFrame"), 1500);
    EXPECT_THAT(endless.errors, MatchesRegex("(.*\n)?zorlo-battle: " + twoStages[1] +
                                             ": QuickEnd Error: the battle has no result\n"));
}

TEST_F(BattleProgramTest, BadUsageExits2AndHelpExits0) {
    // No a.json is written, so exit code 2 instead of 1 shows that the arguments are judged before
    // a file is opened.
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {}, {"--repeat", "0", "a.json"}, {"--seed", "soon", "a.json"}, {"--fast", "a.json"}}) {
        const ProgramResult result = RunProgram("zorlo-battle", arguments);
        EXPECT_EQ(result.exitCode, 2) << testing::PrintToString(arguments);
        EXPECT_THAT(result.errors, MatchesRegex("zorlo-battle: [^\n]*\\(try --help\\)\n"));
    }
    const ProgramResult help = RunProgram("zorlo-battle", {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_THAT(help.output, HasSubstr("--digests"));
}

TEST_F(BattleProgramTest, ItFindsItsContentByEnvironmentOrBesideItself) {
    const ProgramResult chosen =
        RunProgram("zorlo-battle", Write({Duel(kLogicOnly)}), {"ZORLO_CONTENT=" + m_content.Path()});
    EXPECT_EQ(chosen.exitCode, 0) << chosen.errors;
    // The packed sample, which has stage 1 but not this one.
    const ProgramResult sample = RunProgram("zorlo-battle", Write({Duel(kLogicOnly, 2)}));
    // m_content does have stage 2, so this fault shows that the sample was read instead.
    EXPECT_THAT(sample.errors, HasSubstr("StageId 2 names no stage of the tables"));
}

// The sample's heroes fight by their own scripts, and cast their big skills when their anger is full.
TEST(SampleReplayTest, SideACastsItsBigSkillOnlyByItsInputsUntilASwitchGivesItToTheAI) {
    constexpr int32_t kSampleBigSkill = 31;  // the last of every sample hero's skills
    constexpr int32_t kWorld = 0;
    const Json duel = Json::parse(Files::Read(Engine::DeviceFacts().dataFolder + "/battles/duel.json"));
    // The records below differ from the duel in SyncMode and inputs alone, so its own mode has to
    // be the plain one for the comparisons to mean anything.
    ASSERT_EQ(duel.at("SyncMode"), kLogicOnly);
    Json replay = duel;
    replay["SyncMode"] = kRecorded;
    Json switched = replay;
    switched["BattleMsg"] = {Switch(5, 1, kWorld, 1)};
    Json cast = replay;
    // The cast acts in frame 101 and the switch in frame 401; until then side A's big skill comes
    // from the input alone.
    cast["BattleMsg"] = {Cast(100, 1, kHeroA, kSampleBigSkill, kHeroB), Switch(400, 2, kWorld, 1)};

    const TempFolder starts;
    std::vector<std::string> files{"--digests"};
    // The order of these pairs is that of the output lines: 0 duel, 1 replay, 2 switched, 3 cast
    // and 4 the same cast again.
    for (const auto& [name, record] : {std::pair("duel", duel),
                                       {"replay", replay},
                                       {"switched", switched},
                                       {"cast", cast},
                                       {"again", cast}})
        files.push_back(starts.Write(std::string(name) + ".json", record.dump()));
    const ProgramResult run = RunProgram("zorlo-battle", files);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    std::vector<Json> lines;
    std::istringstream output(run.output);
    for (std::string line; std::getline(output, line);)
        lines.push_back(Json::parse(line));
    ASSERT_THAT(lines, testing::SizeIs(5));

    EXPECT_NE(lines[1].at("digests"), lines[0].at("digests")) << "Side A's AI cast the big skill itself.";
    EXPECT_EQ(lines[2], lines[0]) << "Switched to the AI before anything happened, it is the duel again.";
    EXPECT_NE(lines[3].at("digests"), lines[1].at("digests")) << "The recorded cast did nothing.";
    EXPECT_EQ(lines[4], lines[3]);
    for (const Json& line : lines)
        EXPECT_EQ(line.at("errors"), 0);
}

}  // namespace
}  // namespace Zorlo::Testing
