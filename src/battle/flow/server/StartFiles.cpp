#include "battle/flow/server/StartFiles.h"

#include <nlohmann/json.hpp>

#include <ostream>

#include "battle/flow/records/CBattleResultProto.h"
#include "battle/flow/server/RecordJson.h"
#include "battle/flow/server/ServerBuild.h"
#include "engine/base/Files.h"

namespace Zorlo::ServerBuild {

namespace {

using Json = nlohmann::ordered_json;

[[noreturn]] void Fail(const std::string& file, std::string_view fault) {
    throw std::runtime_error(file + ": " + std::string(fault));
}

/// nlohmann's messages begin with a tag of their own, "[json.exception.parse_error.101] ".
std::string_view WithoutTag(std::string_view message) {
    const size_t end = message.starts_with('[') ? message.find("] ") : std::string_view::npos;
    return end == std::string_view::npos ? message : message.substr(end + 2);
}

/// A start record is five deep. The library walks a text by recursion when it writes it, so a deeper one
/// could overflow the stack.
constexpr int kDeepest = 100;

Json Parse(const Bytes& text) {
    const auto refuseTheDeep = [](int depth, Json::parse_event_t, Json&) {
        if (depth > kDeepest)
            throw RecordJsonError("the text is nested too deeply");
        return true;
    };
    return Json::parse(text.begin(), text.end(), refuseTheDeep);
}

Json ReadStartFile(const std::string& file) {
    Bytes text;
    try {
        text = Files::Read(file);
    } catch (const std::system_error& error) {
        Fail(file, error.code().message());
    }
    try {
        Json record = Parse(text);
        StartRecordFromJson(record);  // Refuses a malformed record before any battle runs.
        return record;
    } catch (const Json::parse_error& error) {
        Fail(file, WithoutTag(error.what()));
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
