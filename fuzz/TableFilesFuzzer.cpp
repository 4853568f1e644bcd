// Links: zorlo_config
//
// Reads the input as a config file and as a language file, through the loader that reads both, and as a
// message that declares no field. Whatever the library's parser takes, the field reader walks to its end and
// meets the fields that the parser keeps, one by one; a file that loads has each row filed under its own key;
// and the mending of texts leaves a file that parses as it stands.
#include <google/protobuf/empty.pb.h>
#include <google/protobuf/unknown_field_set.h>

#include "QuietLogs.h"
#include "Require.h"
#include "config/PBData.h"
#include "config/proto/Database.pb.h"
#include "config/proto/Language.pb.h"
#include "framework/core/proto/ParseProto.h"
#include "framework/core/proto/RepairTexts.h"
#include "framework/core/proto/WireReader.h"

namespace Zorlo {
namespace {

using google::protobuf::UnknownField;

/// The value that the parser kept for one field, in the reader's terms.
bool SameValue(const UnknownField& kept, const WireField& read) {
    switch (kept.type()) {
        case UnknownField::TYPE_VARINT: return kept.varint() == read.varint;
        case UnknownField::TYPE_FIXED32: return read.value.size() == 4;
        case UnknownField::TYPE_FIXED64: return read.value.size() == 8;
        case UnknownField::TYPE_LENGTH_DELIMITED: return kept.length_delimited() == AsText(read.value);
        case UnknownField::TYPE_GROUP: return read.Type() == WireType::StartGroup;
    }
    return false;
}

void CheckReader(ByteSpan input) {
    google::protobuf::Empty message;
    if (!message.ParseFromArray(input.data(), static_cast<int>(input.size())))
        return;
    const google::protobuf::UnknownFieldSet& kept = message.GetReflection()->GetUnknownFields(message);
    WireReader reader(input);
    WireField field;
    int index = 0;
    while (reader.Next(field)) {
        Require(index < kept.field_count() &&
                    kept.field(index).number() == static_cast<int>(field.Number()) &&
                    SameValue(kept.field(index), field),
                "the reader meets each field that the parser keeps, as the parser reads it");
        ++index;
    }
    Require(!reader.Failed() && index == kept.field_count(),
            "the reader walks through what the parser takes");
}

template <class Root>
void CheckRepair(ByteSpan input) {
    Root root;
    if (!root.ParseFromArray(input.data(), static_cast<int>(input.size())))
        return;
    const std::optional<RepairedTexts> repaired = RepairTexts(input, *Root::descriptor());
    Require(repaired && repaired->count == 0 && std::ranges::equal(repaired->bytes, input),
            "a file that parses is left as it is");
}

template <class Load>
bool TryLoad(Load load) {
    try {
        load();
        return true;
    } catch (const InvalidProtoError&) {
    } catch (const std::invalid_argument&) {
    }
    return false;
}

#define ZORLO_REQUIRE_OWN_KEYS(Name, list, Key, key)                                  \
    for (const auto& [filed, held] : Name##Dic()) {                                   \
        const Cfg##Name& row = *held;                                                 \
        Require(filed == (key), "each row is filed under the key of its own fields"); \
    }

/// The loader files the rows under the keys that its walk read before the parse.
void CheckConfigKeys() {
    using namespace Config;
    using namespace Config::PBData;
    ZORLO_CONFIG_TABLES(ZORLO_REQUIRE_OWN_KEYS)
}

void CheckLanguageKeys() {
    using namespace Config;
    using namespace Config::PBData;
    ZORLO_LANGUAGE_TABLES(ZORLO_REQUIRE_OWN_KEYS)
}

void Fuzz(ByteSpan input) {
    CheckReader(input);
    CheckRepair<Config::ConfigDatabase>(input);
    CheckRepair<Config::LanguageDatabase>(input);
    if (TryLoad([&] { Config::PBData::SetCfgData(input); }))
        CheckConfigKeys();
    if (TryLoad([&] { Config::PBData::SetLngData(input); }))
        CheckLanguageKeys();
    Config::PBData::ClearDic();
    Config::PBData::ClearLanguageDic();
}

}  // namespace
}  // namespace Zorlo

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Zorlo::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Zorlo::Fuzz({data, size});
    return 0;
}
