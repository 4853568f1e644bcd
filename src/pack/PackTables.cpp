/*
 * Parses the tables from protobuf's text form and adds them to the package in binary form. The
 * files of tables/config are merged into one database, while each language file becomes a data
 * file of its own. Both ways go through SerializeAndTry, which also leaves the result loaded in
 * PBData, where the steps that check references, stages and the world map look up their rows;
 * PackConfig therefore has to run before them.
 */
#include <fmt/core.h>
#include <google/protobuf/io/tokenizer.h>
#include <google/protobuf/text_format.h>

#include "config/PBData.h"
#include "config/proto/Database.pb.h"
#include "config/proto/Language.pb.h"
#include "engine/resources/AssetPaths.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/proto/ParseProto.h"
#include "framework/core/proto/RepairTexts.h"
#include "pack/Package.h"
#include "pack/Sources.h"
#include "pack/Steps.h"

namespace Zorlo::Pack {

namespace {

namespace PBData = Config::PBData;
namespace protobuf = google::protobuf;

constexpr std::string_view kTableExtension = ".textproto";

struct FirstError final : protobuf::io::ErrorCollector {
    void AddError(int line, protobuf::io::ColumnNumber column, const std::string& message) override {
        if (text.empty())
            text = fmt::format("line {}, column {}: {}", line + 1, column + 1, message);
    }

    std::string text;
};

template <class Message>
Message ParseText(ByteSpan text) {
    FirstError error;
    protobuf::TextFormat::Parser parser;
    parser.RecordErrorsTo(&error);
    Message message;
    if (!parser.ParseFromString(std::string(AsText(text)), &message))
        throw std::invalid_argument(error.text);
    return message;
}

/// Loads the result as the client will, so that a repeated key is found here and not at start-up. The client
/// mends a text that is not valid UTF-8, the one thing that the text form lets through, but a pack refuses
/// it.
Bytes SerializeAndTry(const protobuf::Message& database, void (*clear)(),
                      void (*load)(ByteSpan, std::string_view)) {
    const protobuf::LogSilencer silencer;
    Bytes packed = SerializeProto(database);
    if (const auto repaired = RepairTexts(packed, *database.GetDescriptor()); repaired && repaired->count > 0)
        throw std::invalid_argument(fmt::format("a text is not valid UTF-8: {}", repaired->first));
    // Without this, loading the growing config database again after each file would meet the rows
    // of the earlier files as repeated keys.
    clear();
    load(packed, database.GetDescriptor()->name());
    return packed;
}

}  // namespace

void PackConfig(const Sources& sources, Package& package) {
    Config::ConfigDatabase database;
    Bytes packed;
    for (const std::string& file : sources.List("tables/config", kTableExtension)) {
        sources.Read(file, [&](Bytes text) {
            database.MergeFrom(ParseText<Config::ConfigDatabase>(text));
            // Tried after every file and not once at the end, so that a key repeated across files
            // comes to light while the file that repeats it is being read. The last round's bytes
            // hold all the files.
            packed = SerializeAndTry(database, PBData::ClearDic, PBData::SetCfgData);
        });
    }
    package.AddDataFile(std::string(GameConst::ZORLO_PBDATA_PATH), packed);
}

void PackLanguages(const Sources& sources, Package& package) {
    for (const std::string& file : sources.List("tables/languages", kTableExtension)) {
        sources.Read(file, [&](Bytes text) {
            const auto database = ParseText<Config::LanguageDatabase>(text);
            // Each language takes the place of the one before it in PBData, so the same key may
            // appear in every language file.
            const Bytes packed = SerializeAndTry(database, PBData::ClearLanguageDic, PBData::SetLngData);
            package.AddDataFile(std::string(Engine::AssetPaths::Stem(file)).append(GameConst::EXT_BYTES),
                                packed);
        });
    }
}

}  // namespace Zorlo::Pack
