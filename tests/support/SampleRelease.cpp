/*
 * Makes a changed release from a scratch copy of the sample's sources, and redirects an
 * installation's manifest to a given address. The two exported functions can be called separately;
 * both expect the address that the sample is packed with, one in the text of content.json and the
 * other in the parsed manifest. Failures are fatal gtest assertions, which leave only the function
 * they stand in, so a caller that must not go on has to check for them.
 */
#include "support/SampleRelease.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "assets/proto/PackageVersion.pb.h"
#include "engine/base/Files.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/proto/ParseProto.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

namespace Zorlo::Testing {

namespace {

/// The resource server that the packed sample's manifest names.
constexpr std::string_view kPackedUrl = "http://127.0.0.1:8620";

// Edits the first occurrence only. A missing text fails the test, so a change to the sample cannot
// silently turn the edit into nothing.
void ReplaceOnce(const std::string& path, std::string_view before, std::string_view after) {
    std::string text(AsText(Files::Read(path)));
    const size_t at = text.find(before);
    ASSERT_NE(at, std::string::npos) << path << " lacks " << before;
    text.replace(at, before.size(), after);
    Files::Replace(path, AsBytes(text));
}

}  // namespace

void OfferNewerRelease(const NewerRelease& release, const std::string& serverFolder,
                       const std::string& packedFolder, const std::string& url) {
    namespace fs = std::filesystem;
    const TempFolder sources;
    fs::copy(ZORLO_SAMPLE_SOURCES, sources.Path(), fs::copy_options::recursive);
    // A fatal failure inside ReplaceOnce returns from ReplaceOnce alone; the wrapper ends this
    // function too, before unchanged sources are packed.
    ASSERT_NO_FATAL_FAILURE(ReplaceOnce(sources / release.file, release.before, release.after));
    ASSERT_NO_FATAL_FAILURE(ReplaceOnce(sources / "content.json", kPackedUrl, url));
    const ProgramResult packed =
        RunProgram("zorlo-pack", {sources.Path(), packedFolder + "/out", "--server-folder",
                                  serverFolder + "/res", "--server-version", release.version});
    ASSERT_EQ(packed.exitCode, 0) << packed.errors;
}

void AskForUpdatesAt(const std::string& packagedFolder, const std::string& url) {
    const std::string path = packagedFolder + "/" + std::string(GameConst::LOCAL_ASSET_CFG);
    auto manifest = ParseProto<Config::CfgPackageVersion>(Files::Read(path));
    // A folder that has already been pointed at another address fails here, so each installation
    // is redirected from a fresh copy.
    ASSERT_EQ(manifest.resurl(), kPackedUrl);
    manifest.set_resurl(url);
    Files::Replace(path, SerializeProto(manifest));
}

}  // namespace Zorlo::Testing
