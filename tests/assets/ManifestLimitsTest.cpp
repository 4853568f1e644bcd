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

// The parser takes rows behind a group of a number that the schema does not declare, and rows whose tag
// takes five bytes with bits past 32, so the count must too.
TEST(ManifestLimits, CountsEveryRowThatTheParserTakes) {
    const Bytes group = {0x93, 0x03, 0x08, 0x01, 0x94, 0x03};  // 50 { 1: 1 }
    const Bytes emptyRow = {0x22, 0x00};
    const Bytes emptyRowInALongTag = {0xA2, 0x80, 0x80, 0x80, 0x10, 0x00};
    for (const auto& [head, row] : {std::pair{group, emptyRow}, std::pair{Bytes{}, emptyRowInALongTag}}) {
        Bytes bytes = head;
        for (int64_t count = 0; count <= ManifestLimits::kMaxRows; ++count)
            bytes.insert(bytes.end(), row.begin(), row.end());
        Config::CfgPackageVersion parsed;
        ASSERT_TRUE(parsed.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
        ASSERT_EQ(parsed.datafiletable_size(), ManifestLimits::kMaxRows + 1);
        EXPECT_THROW(ManifestLimits::Check(bytes), std::length_error);
    }
}

}  // namespace
}  // namespace Zorlo
