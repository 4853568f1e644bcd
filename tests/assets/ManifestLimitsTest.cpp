#include <gmock/gmock.h>

#include "assets/ManifestLimits.h"
#include "assets/proto/PackageVersion.pb.h"
#include "framework/core/proto/ParseProto.h"

namespace Zorlo {
namespace {

// The limits are counted on bytes that may be damaged anywhere: what is no message is left to the parse.
TEST(ManifestLimits, DamagedBytesAreLeftToTheParse) {
    Config::CfgPackageVersion manifest;
    manifest.set_ver("1.00002.0.0.0.d");
    Config::CfgAssetBundle& bundle = *manifest.add_bundletable();
    bundle.set_bundlename("units.asset");
    bundle.set_length(3000);
    bundle.add_depends("shared.asset");
    bundle.add_assets("units/Hero.prefab");
    manifest.add_datafiletable()->set_dataname("a.bytes");
    const Bytes bytes = SerializeProto(manifest);

    for (size_t size = 0; size <= bytes.size(); ++size) {
        SCOPED_TRACE(size);
        EXPECT_NO_THROW(ManifestLimits::Check(ByteSpan(bytes).first(size)));
        Bytes flipped = bytes;
        if (size < flipped.size())
            flipped[size] ^= 0xFF;
        EXPECT_NO_THROW(ManifestLimits::Check(flipped));
    }
    // A length that claims more than there is, and a varint that never ends.
    EXPECT_NO_THROW(ManifestLimits::Check(AsBytes("\x1a\xff\xff\xff\xff\x0f")));
    EXPECT_NO_THROW(ManifestLimits::Check(Bytes(16, 0xFF)));
}

}  // namespace
}  // namespace Zorlo
