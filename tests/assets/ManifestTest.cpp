/*
 * Pins down the stored form of the manifest, the rule for file names inside it, and the reading
 * and ordering of version texts. The manifest is compared byte for byte, because files already on
 * devices must stay readable. The name rule is tried on separators of both kinds, and the version
 * tests cover printing, fallback, rejection and rank.
 */
#include <gmock/gmock.h>

#include "assets/FileNames.h"
#include "assets/VersionInfo.h"
#include "assets/proto/PackageVersion.pb.h"
#include "framework/core/proto/ParseProto.h"

namespace Zorlo {
namespace {

using namespace std::string_view_literals;

TEST(Manifest, HasTheStoredFieldNumbers) {
    Config::CfgPackageVersion manifest;
    manifest.set_ver("v");
    manifest.set_resurl("u");
    Config::CfgAssetBundle& bundle = *manifest.add_bundletable();
    bundle.set_bundlename("b");
    bundle.set_length(3);
    bundle.set_md5("m");
    bundle.set_instream(true);
    bundle.set_hashcode("h");
    bundle.add_depends("d");
    bundle.add_assets("a");
    manifest.add_bundletable()->set_indata(true);
    Config::CfgDataFile& file = *manifest.add_datafiletable();
    file.set_dataname("f");
    file.set_length(4);
    file.set_md5("m");
    file.set_instream(true);
    manifest.add_datafiletable()->set_indata(true);

    // A tag is the field number times 8 plus the wire type, so 26 is field 3 with a length, and 19
    // counts the bytes of the first bundle row. Renumbering a field in the schema changes these
    // bytes.
    const Bytes expected = {10, 1,  'v', 18, 1,   'u',                                      //
                            26, 19, 10,  1,  'b', 16,  3,  26, 1,  'm', 32, 1, 50, 1, 'h',  //
                            58, 1,  'd', 66, 1,   'a', 26, 2,  40, 1,                       //
                            34, 10, 10,  1,  'f', 16,  4,  26, 1,  'm', 32, 1, 34, 2, 40,  1};
    EXPECT_EQ(SerializeProto(manifest), expected);
}

TEST(Manifest, FileNamesCannotLeaveTheirFolder) {
    // Two dots are harmless inside a longer name; only a whole path part of ".." is refused. The
    // list below refuses it even where the path would end up inside again, as in "a/..".
    for (const auto name : {"a.asset", "sub/a.asset", "sub\\a", "a..b", "..a/b..", "./a"})
        EXPECT_TRUE(StaysInsideFolder(name)) << name;
    for (const auto name :
         {"", "/etc/a", "\\a", "C:a", "C:\\a", "..", "../a", "a/..", "a\\..\\..\\b", "a/..\\b"})
        EXPECT_FALSE(StaysInsideFolder(name)) << name;
    // The sv suffix keeps all four characters. As a plain C string the name would end at the zero
    // and merely repeat the ".." case.
    EXPECT_FALSE(StaysInsideFolder("..\0a"sv));
}

TEST(VersionInfo, ParsesAndPrints) {
    const VersionInfo version("1.00002.3.4.5678.2020-01-02-03-04-05");
    EXPECT_THAT((std::array{version.Package, version.BigVersion, version.SmallVersion, version.AutoGrowKey,
                            version.Svn}),
                testing::ElementsAre(1, 2, 3, 4, 5678));
    EXPECT_EQ(version.Date, "2020-01-02-03-04-05");

    // The second number is padded to five digits but never cut, and a seventh part is dropped.
    // Fewer than six parts give the default version, even when one of them is no number.
    const std::pair<const char*, const char*> printed[] = {
        {"1.2.3.4.5.x", "1.00002.3.4.5.x"},           {"1.100000.0.0.0.", "1.100000.0.0.0."},
        {"1.2.3.4.5.d.e", "1.00002.3.4.5.d"},         {"1.2.x.4.5", "0.00000.1.0.1111.1970-01-01-00-00-00"},
        {"", "0.00000.1.0.1111.1970-01-01-00-00-00"},
    };
    for (const auto& [text, expected] : printed)
        EXPECT_EQ(VersionInfo(text).ToString(), expected);
    // With six parts present a bad number throws instead of falling back. The last sample is one
    // above the largest 32-bit signed value.
    for (const char* text : {"1.2.3.x.5.d", "1..3.4.5.d", "1.2b.3.4.5.d", "2147483648.2.3.4.5.d"})
        EXPECT_ANY_THROW(VersionInfo{text}) << text;
}

TEST(VersionInfo, OrdersByPackageThenBigThenSmall) {
    const VersionInfo rising[] = {VersionInfo("1.2.3.9.9.z"), VersionInfo("1.2.4.0.0.a"),
                                  VersionInfo("1.3.0.0.0.a"), VersionInfo("1.99999.9.0.0.a"),
                                  VersionInfo("2.0.0.0.0.a")};
    // Compares all 25 pairs, a version with itself included, which must not count as newer.
    for (size_t a = 0; a < std::size(rising); ++a) {
        for (size_t b = 0; b < std::size(rising); ++b)
            EXPECT_EQ(rising[a].IsNewerThan(rising[b]), a > b) << a << " against " << b;
    }
    EXPECT_FALSE(rising[0].IsNewerThan(VersionInfo("1.2.3.0.0.a")));
}

}  // namespace
}  // namespace Zorlo
