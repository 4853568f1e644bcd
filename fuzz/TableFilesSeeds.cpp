// Links: zorlo_config
//
// Writes files to start from: the sample's config file and language files, and a short file with a text that
// is not UTF-8, a group and a repeated key.
#include <fmt/core.h>
#include <google/protobuf/stubs/logging.h>
#include <google/protobuf/text_format.h>

#include <filesystem>

#include "config/proto/Database.pb.h"
#include "config/proto/Language.pb.h"
#include "engine/base/Files.h"
#include "framework/core/proto/ParseProto.h"

namespace {

/// Every table source of a folder, merged as the packer merges them.
template <class Root>
Root Tables(const std::filesystem::path& folder) {
    Root root;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        Root part;
        const Zorlo::Bytes text = Zorlo::Files::Read(entry.path().string());
        if (google::protobuf::TextFormat::ParseFromString(std::string(Zorlo::AsText(text)), &part))
            root.MergeFrom(part);
    }
    return root;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace Zorlo;
    if (argc != 3) {
        fmt::print(stderr, "usage: TableFilesSeeds SAMPLE OUT\n");
        return 2;
    }
    const std::filesystem::path tables = std::filesystem::path(argv[1]) / "tables";
    const std::string out = argv[2];
    Files::Replace(out + "/config", SerializeProto(Tables<Config::ConfigDatabase>(tables / "config")));
    for (const auto& entry : std::filesystem::directory_iterator(tables / "languages")) {
        Config::LanguageDatabase language;
        const Bytes text = Files::Read(entry.path().string());
        if (google::protobuf::TextFormat::ParseFromString(std::string(AsText(text)), &language))
            Files::Replace(out + "/" + entry.path().stem().string(), SerializeProto(language));
    }

    Config::ConfigDatabase small;
    small.add_cfgunitlist()->set_id(1);
    Config::CfgUnit& again = *small.add_cfgunitlist();
    again.set_id(1);
    again.set_modelname("kn\x80ight");
    const google::protobuf::LogSilencer silence;
    Bytes bytes = SerializeProto(small);
    const Bytes group = {0x93, 0x03, 0x08, 0x01, 0x94, 0x03};
    bytes.insert(bytes.begin(), group.begin(), group.end());
    Files::Replace(out + "/small", bytes);
}
