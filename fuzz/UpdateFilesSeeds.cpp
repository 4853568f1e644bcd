// Links: zorlo_update
//
// Writes what a resource server sends to start from: a version file, and a manifest as it is sent and as it
// is stored, with rows of both kinds.
#include <fmt/core.h>

#include "assets/proto/PackageVersion.pb.h"
#include "engine/base/Files.h"
#include "framework/core/proto/ParseProto.h"
#include "framework/core/utils/Zlib.h"

int main(int argc, char** argv) {
    using namespace Zorlo;
    if (argc != 3) {
        fmt::print(stderr, "usage: UpdateFilesSeeds SAMPLE OUT\n");
        return 2;
    }
    const std::string out = argv[2];
    Files::Replace(
        out + "/version",
        AsBytes(
            R"({"version": "1.00002.3.4.5.2020-01-02-03-04-05", "forceInstallMaxVersion": "1.00001.0.0.0.d"})"));

    Config::CfgPackageVersion manifest;
    manifest.set_ver("1.00002.3.4.5.2020-01-02-03-04-05");
    manifest.set_resurl("http://127.0.0.1/res");
    Config::CfgAssetBundle& bundle = *manifest.add_bundletable();
    bundle.set_bundlename("units.asset");
    bundle.set_length(3000);
    bundle.set_md5("0123456789abcdef0123456789abcdef");
    bundle.set_instream(true);
    bundle.set_hashcode("hash");
    bundle.add_depends("shared.asset");
    bundle.add_assets("units/Flag.prefab");
    Config::CfgDataFile& data = *manifest.add_datafiletable();
    data.set_dataname("../zorlo_pbdata.bytes");
    data.set_length(10);
    data.set_indata(true);
    const Bytes plain = SerializeProto(manifest);
    Files::Replace(out + "/manifest", plain);
    Files::Replace(out + "/manifest-sent", Zlib::Deflate(plain));
}
