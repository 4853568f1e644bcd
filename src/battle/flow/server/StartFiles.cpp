#include "battle/flow/server/StartFiles.h"

#include <nlohmann/json.hpp>

#include <ostream>

#include "battle/flow/records/CBattleResultProto.h"
#include "battle/flow/server/RecordJson.h"
#include "battle/flow/server/ServerBuild.h"
#include "engine/base/Files.h"
#include "engine/base/JsonText.h"

namespace Zorlo::ServerBuild {

namespace {

using Json = nlohmann::ordered_json;

[[noreturn]] void Fail(const std::string& file, std::string_view fault) {
    throw std::runtime_error(file + ": " + std::string(fault));
}

Json ReadStartFile(const std::string& file) {
    Bytes text;
    try {
        text = Files::Read(file);
    } catch (const std::system_error& error) {
        Fail(file, error.code().message());
    }
    try {
        Json record = JsonText::Parse<Json>(AsText(text));
        StartRecordFromJson(record);  // Refuses a malformed record before any battle runs.
        return record;
    } catch (const JsonText::Error& error) {
        Fail(file, error.what());
    } catch (const RecordJsonError& error) {
        Fail(file, error.what());
    }
}

}  // namespace

std::shared_ptr<CPushBeginWar> ReadStartRecord(const std::string& file) {
    return StartRecordFromJson(ReadStartFile(file));
}

std::string LineOf(const BattleOutcome& outcome) {
    Json digests = Json::array();
    for (const BattleDigest& digest : outcome.digests)
        digests.push_back(Json{{"frame", digest.frame}, {"md5", digest.md5}});
    Json line{{"result", outcome.result ? ResultRecordToJson(*outcome.result) : Json()},
              {"digests", digests},
              {"errors", outcome.errors}};
    if (outcome.end)
        line["end"] = *outcome.end;
    return line.dump();
}

void RunStartFiles(const StartFileOptions& options, std::ostream& out) {
    std::vector<Json> records;
    for (const std::string& file : options.files)
        records.push_back(ReadStartFile(file));

    for (size_t index = 0; index < options.files.size(); ++index) {
        for (int32_t round = 0; round < options.repeat; ++round) {
            // Each battle gets a record of its own, since a battle fills in what its record leaves open.
            const std::shared_ptr<CPushBeginWar> record = StartRecordFromJson(records[index]);
            if (options.seed)
                record->RandSeed = *options.seed;
            try {
                out << LineOf(RunBattle(record, options.takeDigests)) << std::endl;
            } catch (const BattleRefusedError& error) {
                Fail(options.files[index], error.what());
            }
        }
    }
}

}  // namespace Zorlo::ServerBuild
