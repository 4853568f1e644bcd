#include <gmock/gmock.h>

#include "assets/proto/PackageVersion.pb.h"
#include "assets/update/ServerFiles.h"
#include "framework/core/proto/ParseProto.h"
#include "framework/core/utils/Zlib.h"

namespace Zorlo {
namespace {

using testing::HasSubstr;
using testing::Not;

TEST(ServerFiles, AVersionFileGivesBothVersions) {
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
    ASSERT_EQ(read->datafiletable_size(), 1);
    EXPECT_EQ(read->datafiletable(0).dataname(), "a.bytes");

    EXPECT_THROW(ServerFiles::ReadManifest(plain), std::runtime_error) << "Not compressed";
    EXPECT_THROW(ServerFiles::ReadManifest(Zlib::Deflate(AsBytes("\xff\xff\xff"))), InvalidProtoError);
    manifest.set_ver("1.x.0.0.0.d");
    EXPECT_THROW(ServerFiles::ReadManifest(Zlib::Deflate(SerializeProto(manifest))), std::invalid_argument);
}

// Rows are known by their name within their table.
TEST(ServerFiles, AManifestThatListsAFileTwiceInATableIsRefusedNamingIt) {
    Config::CfgPackageVersion manifest;
    manifest.set_ver("1.00002.0.0.0.d");
    manifest.add_datafiletable()->set_dataname("units.asset");
    manifest.add_datafiletable()->set_dataname("a.bytes");
    manifest.add_bundletable()->set_bundlename("units.asset");
    manifest.add_bundletable()->set_bundlename("b.asset");
    EXPECT_NO_THROW(ServerFiles::ReadManifest(Zlib::Deflate(SerializeProto(manifest))));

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

}  // namespace
}  // namespace Zorlo
