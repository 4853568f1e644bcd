/*
 * Turns rows of protobuf text into the serialized bytes of a config or language database, and can
 * put them in the store in place of that half's former rows.
 */
#include "support/Tables.h"

#include <google/protobuf/text_format.h>

#include "config/PBData.h"
#include "config/proto/Database.pb.h"
#include "config/proto/Language.pb.h"
#include "framework/core/proto/ParseProto.h"

namespace Zorlo::Testing {

namespace {

// The rvalue reference lets each caller pass an empty temporary of its own message type, which is
// filled here.
Bytes Encode(const std::string& rows, google::protobuf::Message&& root) {
    if (!google::protobuf::TextFormat::ParseFromString(rows, &root))
        throw std::invalid_argument("These rows do not parse: " + rows);
    return SerializeProto(root);
}

}  // namespace

Bytes ConfigFile(const std::string& rows) { return Encode(rows, Config::ConfigDatabase()); }
Bytes LanguageFile(const std::string& rows) { return Encode(rows, Config::LanguageDatabase()); }

void LoadConfig(const std::string& rows) {
    // Clearing comes before parsing, so rows that do not parse throw with this half already
    // cleared.
    Config::PBData::ClearDic();
    Config::PBData::SetCfgData(ConfigFile(rows));
}

void LoadLanguage(const std::string& rows) {
    Config::PBData::ClearLanguageDic();
    Config::PBData::SetLngData(LanguageFile(rows));
}

}  // namespace Zorlo::Testing
