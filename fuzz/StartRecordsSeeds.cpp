// Links: zorlo_simulation
//
// Writes the start files to begin from: each of the sample's battles as it stands, a logic-only battle, and
// again as a replay whose recorded inputs have side A's first hero cast two of its skills at side B's first
// hero, and then hand its side's big skills back to the AI; the duel's replay ends with side B's quick win.
// The replays give every field of the record, at its default where the sample leaves it out, so that the
// target's mutations, which change and drop members but add none, reach each of them.
#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <limits>

#include "battle/flow/BattleMode.h"
#include "battle/flow/EAiSkillType.h"
#include "battle/flow/agency/LVideoAgency.h"
#include "battle/flow/keys/GlobalKeyGen.h"
#include "engine/base/Files.h"
#include "engine/base/JsonText.h"
#include "framework/core/buffers/ByteArray.h"
#include "framework/core/proto/ProtoExtensions.h"
#include "net/proto/Battle.pb.h"
#include "net/records/XBaseProtocol.h"

namespace Zorlo {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

/// Heroes take their keys in the order in which they are deployed, side A's first.
constexpr int32_t kFirstHeroKey =
    static_cast<int32_t>(LKeyGenType::GEN_KEY_TYPE_HERO) * GlobalKeyGen::kKeysPerKind + 1;
constexpr int32_t kSideA = 1;
constexpr int32_t kSideB = 2;

Json AsJson(const ZProto::PvpMsgWrapper& input) {
    return JsonText::Parse<Json>(XExtensions::PrintToJson(input));
}

Json Cast(int32_t frame, int32_t uniqueId, int32_t userId, int32_t casterKey, int32_t skillId,
          int32_t targetKey) {
    ZProto::PvpSendSkillBoth cast;
    cast.set_frameno(frame);
    cast.set_uniqueid(uniqueId);
    cast.set_actorid(userId);
    cast.set_unitkey(casterKey);
    cast.set_skillid(skillId);
    cast.set_targetunitkey(targetKey);
    return AsJson(*LVideoAgency::SendSkillBothSerialize(cast));
}

Json AiSwitch(int32_t frame, int32_t userId, EAiSkillType type, int32_t side) {
    ZProto::PvpClientChangeAiSkill change;
    change.set_frameno(frame);
    change.set_actorid(userId);
    change.set_aiskilltype(static_cast<int32_t>(type));
    change.set_battleside(side);
    return AsJson(*LVideoAgency::PvpClientChangeAiSkillSerialize(change));
}

Json QuickWin(int32_t frame, int32_t userId, int32_t winner) {
    ByteArray body;
    body.Write(winner);
    ZProto::PvpClientTransformBoth command;
    command.set_frameno(frame);
    command.set_actorid(userId);
    command.set_msgid(XBaseProtocol::USER_CMD_BATTLE_QUICK_WIN);
    const Bytes bytes = body.ToBytes();
    command.set_msg(bytes.data(), bytes.size());
    return AsJson(*LVideoAgency::PvpClientTransformBothSerialize(command));
}

/// Adds the members that `object` lacks.
void Complete(Json& object, const Json& defaults) {
    for (const auto& [key, value] : defaults.items()) {
        if (!object.contains(key))
            object[key] = value;
    }
}

void CompleteHeroes(Json& heroes) {
    static const Json kHero = {{"Id", 0},
                               {"UserId", 0},
                               {"Star", 0},
                               {"Grade", 0},
                               {"Level", 0},
                               {"ArmyPos", 0},
                               {"DmgReduce", 0},
                               {"EquipInfos", Json::array()},
                               {"SkillInfos", Json::array()},
                               {"Soldier", Json::object()}};
    static const Json kSoldier = {{"Id", 0},  {"SoldierNum", 0}, {"Dmg", 0},
                                  {"Def", 0}, {"Res", 0},        {"Hp", 0}};
    for (Json& hero : heroes) {
        Complete(hero, kHero);
        Complete(hero.at("Soldier"), kSoldier);
        if (hero.at("EquipInfos").empty())
            hero.at("EquipInfos").push_back({{"Id", 0}, {"Pos", 0}});
    }
}

Json Replay(Json record, bool endsByQuickWin) {
    const int32_t userA = record.value("AUserId", 0);
    const int32_t userB = record.value("BUserId", 0);
    const Json& skills = record.at("AHeroList").at(0).at("SkillInfos");
    const auto targetKey = static_cast<int32_t>(kFirstHeroKey + record.at("AHeroList").size());
    Json inputs = Json::array();
    inputs.push_back(Cast(20, 1, userA, kFirstHeroKey, skills.back().at("Id"), targetKey));
    inputs.push_back(Cast(40, 2, userA, kFirstHeroKey, skills.at(1).at("Id"), targetKey));
    inputs.push_back(AiSwitch(60, userA, EAiSkillType::World, kSideA));
    if (endsByQuickWin)
        inputs.push_back(QuickWin(200, userB, kSideB));
    record["SyncMode"] = static_cast<int32_t>(BattleMode::AttackLand | BattleMode::ServerBattle);
    record["BattleMsg"] = std::move(inputs);
    Complete(record, {{"APlayerName", ""},
                      {"BPlayerName", ""},
                      {"AarmyId", 0},
                      {"BarmyId", 0},
                      {"ASoldierNum", 0},
                      {"BSoldierNum", 0},
                      {"Index", 0},
                      {"MailId", 0},
                      {"SectionId", 0},
                      {"BattleType", 0},
                      {"MailSeries", 0},
                      {"AtkReferId", 0},
                      {"DefReferId", 0},
                      {"EqualTimes", 0},
                      {"APlayerSkillList", {0}},
                      {"BPlayerSkillList", {0}},
                      {"result", 0}});
    CompleteHeroes(record.at("AHeroList"));
    CompleteHeroes(record.at("BHeroList"));
    return record;
}

void Write(const fs::path& path, const Json& record) { Files::Replace(path, AsBytes(record.dump(1))); }

}  // namespace
}  // namespace Zorlo

int main(int argc, char** argv) {
    using namespace Zorlo;
    if (argc != 3) {
        fmt::print(stderr, "usage: StartRecordsSeeds SAMPLE OUT\n");
        return 2;
    }
    const fs::path out = argv[2];
    for (const fs::directory_entry& file : fs::directory_iterator(fs::path(argv[1]) / "battles")) {
        if (file.path().extension() != ".json")
            continue;
        const Json record = JsonText::Parse<Json>(AsText(Files::Read(file.path())));
        const std::string name = file.path().stem();
        Write(out / (name + ".json"), record);
        Write(out / (name + "-replay.json"), Replay(record, name == "duel"));
        // Records that once cost far more than their length: a hero of the highest grade that the field
        // holds, and a side of twice its heroes.
        Json graded = record;
        graded["AHeroList"][0]["Grade"] = std::numeric_limits<int32_t>::max();
        Write(out / (name + "-grade.json"), graded);
        Json doubled = record;
        for (const Json& hero : record["AHeroList"])
            doubled["AHeroList"].push_back(hero);
        Write(out / (name + "-doubled.json"), doubled);
    }
}
