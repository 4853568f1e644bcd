/*
 * Checks the two readers of what the resource server sends: the JSON text that names two versions,
 * and the zlib stream that holds a protobuf manifest. No server runs here. Manifests are built in
 * memory and packed with SerializeProto and then Zlib::Deflate, so ReadManifest has to undo both
 * steps before it checks the rows. Where the wording of a refusal matters, a test catches the
 * exception itself, and ADD_FAILURE marks the input that was read after all.
 */
#include <gmock/gmock.h>

#include "assets/ManifestLimits.h"
#include "assets/proto/PackageVersion.pb.h"
#include "assets/update/ServerFiles.h"
#include "framework/core/proto/ParseProto.h"
#include "framework/core/utils/Zlib.h"

namespace Zorlo {
namespace {

using testing::HasSubstr;
using testing::Not;

TEST(ServerFiles, AVersionFileGivesBothVersions) {
    // The extra member "other" has to be passed over, not refused.
    const ServerFiles::VersionFile file = ServerFiles::ReadVersionFile(
        R"({"version": "1.00002.3.4.5.2020-01-02-03-04-05", "forceInstallMaxVersion": "1.00001.0.0.0.d",
            "other": [1, 2]})");
    EXPECT_EQ(file.version.ToString(), "1.00002.3.4.5.2020-01-02-03-04-05");
    EXPECT_EQ(file.forceInstallMaxVersion.BigVersion, 1);
    // A text of fewer than six parts is older than any release, and no fault.
    EXPECT_EQ(ServerFiles::ReadVersionFile(R"({"version": "1.2", "forceInstallMaxVersion": ""})").version.Svn,
              1111);
}

// What the server sent is not repeated: it may hold anything.
TEST(ServerFiles, AnythingElseIsRefusedWithoutQuotingIt) {
    // One text for each way to fail: no JSON, no object, a member missing, a number for a string,
    // a part that is no number, and a part beyond the 2147483647 that 32 bits hold.
    for (const char* text : {
             "secret",
             R"(["secret"])",
             R"({"version": "1.00002.0.0.0.d"})",
             R"({"version": 1, "forceInstallMaxVersion": "1.00001.0.0.0.d"})",
             R"({"version": "1.secret.0.0.0.d", "forceInstallMaxVersion": "1.00001.0.0.0.d"})",
             R"({"version": "1.00002.0.0.0.d", "forceInstallMaxVersion": "1.00001.0.0.99999999999.d"})",
         }) {
        SCOPED_TRACE(text);
        try {
            ServerFiles::ReadVersionFile(text);
            ADD_FAILURE() << "Read";
        } catch (const std::invalid_argument& error) {
            // HasSubstr minds case, so a message with only "forceInstallMaxVersion" in it would
            // not pass for "version". Looking for "999" also catches a number quoted in part.
            EXPECT_THAT(error.what(),
                        AllOf(HasSubstr("version"), Not(HasSubstr("secret")), Not(HasSubstr("999"))));
        }
    }
}

TEST(ServerFiles, TheManifestIsAZlibStreamOfAVersionedManifest) {
    Config::CfgPackageVersion manifest;
    manifest.set_ver("1.00002.0.0.0.d");
    manifest.add_datafiletable()->set_dataname("a.bytes");
    const Bytes plain = SerializeProto(manifest);

    const auto read = ServerFiles::ReadManifest(Zlib::Deflate(plain));
    // An ASSERT, because reading row 0 of an empty table is undefined.
    ASSERT_EQ(read->datafiletable_size(), 1);
    EXPECT_EQ(read->datafiletable(0).dataname(), "a.bytes");

    EXPECT_THROW(ServerFiles::ReadManifest(plain), std::runtime_error) << "Not compressed";
    // These bytes inflate well but do not parse: 0xff has the bit set that says a varint goes on,
    // and the third has nothing after it.
    EXPECT_THROW(ServerFiles::ReadManifest(Zlib::Deflate(AsBytes("\xff\xff\xff"))), InvalidProtoError);
    // Now the stream inflates and parses, and only the version's second part is at fault.
    manifest.set_ver("1.x.0.0.0.d");
    EXPECT_THROW(ServerFiles::ReadManifest(Zlib::Deflate(SerializeProto(manifest))), std::invalid_argument);
}

// Rows are known by their name within their table.
TEST(ServerFiles, AManifestThatListsAFileTwiceInATableIsRefusedNamingIt) {
    Config::CfgPackageVersion manifest;
    manifest.set_ver("1.00002.0.0.0.d");
    manifest.add_datafiletable()->set_dataname("units.asset");
    manifest.add_datafiletable()->set_dataname("a.bytes");
    // The same name as in the data file table, which is allowed.
    manifest.add_bundletable()->set_bundlename("units.asset");
    manifest.add_bundletable()->set_bundlename("b.asset");
    EXPECT_NO_THROW(ServerFiles::ReadManifest(Zlib::Deflate(SerializeProto(manifest))));

    // Each copy gets one duplicate, so the message can only be about that one.
    Config::CfgPackageVersion dataTwice = manifest;
    dataTwice.add_datafiletable()->set_dataname("a.bytes");
    Config::CfgPackageVersion bundleTwice = manifest;
    bundleTwice.add_bundletable()->set_bundlename("b.asset");
    for (const auto& [twice, message] : {std::pair(dataTwice, "the data file 'a.bytes' twice"),
                                         std::pair(bundleTwice, "the bundle 'b.asset' twice")}) {
        SCOPED_TRACE(message);
        try {
            ServerFiles::ReadManifest(Zlib::Deflate(SerializeProto(twice)));
            ADD_FAILURE() << "Read";
        } catch (const std::invalid_argument& error) {
            EXPECT_THAT(error.what(), HasSubstr(message));
        }
    }
}

// A manifest takes many times its bytes once parsed, above all one of empty rows: what passes a limit is
// refused before it is inflated further or parsed, and what stays within is read.
TEST(ServerFiles, AManifestPastItsLimitsIsRefusedBeforeItIsParsed) {
    Config::CfgPackageVersion atTheLimit;
    atTheLimit.set_ver("1.00002.0.0.0.d");
    // The names differ because a repeated one would be refused for that instead.
    for (int64_t row = 0; row < ManifestLimits::kMaxRows; ++row)
        atTheLimit.add_datafiletable()->set_dataname("r" + std::to_string(row));
    EXPECT_EQ(ServerFiles::ReadManifest(Zlib::Deflate(SerializeProto(atTheLimit)))->datafiletable_size(),
              ManifestLimits::kMaxRows);

    // The extra row goes into the other table: 100000 data files and 1 bundle make 100001, so the
    // limit is on both tables together.
    Config::CfgPackageVersion oneRowMore = atTheLimit;
    oneRowMore.add_bundletable();
    Config::CfgPackageVersion longLists;
    longLists.set_ver("1.00002.0.0.0.d");
    Config::CfgAssetBundle& bundle = *longLists.add_bundletable();
    // The depends alone reach the limit, and the one asset after them passes it, so both lists
    // count towards one sum.
    for (int64_t entry = 0; entry < ManifestLimits::kMaxListEntries; ++entry)
        bundle.add_depends();
    bundle.add_assets();
    // The messages spell the limits out, so a change in ManifestLimits has to be made here too.
    const struct {
        const char* name;
        Bytes stream;
        const char* error;
    } cases[] = {
        {"a row too many", Zlib::Deflate(SerializeProto(oneRowMore)), "more than 100000 rows"},
        {"an entry too many", Zlib::Deflate(SerializeProto(longLists)), "more than 1000000 entries"},
        // A stream of a few kilobytes that would inflate past the limit.
        {"a byte too many", Zlib::Deflate(Bytes(ManifestLimits::kMaxBytes + 1, 0)),
         "longer than 33554432 bytes"},
    };
    for (const auto& [name, stream, error] : cases) {
        SCOPED_TRACE(name);
        try {
            ServerFiles::ReadManifest(stream);
            ADD_FAILURE() << "Read";
        } catch (const std::length_error& refused) {
            EXPECT_THAT(refused.what(), HasSubstr(error));
        }
    }
}

}  // namespace
}  // namespace Zorlo
