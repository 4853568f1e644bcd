/*
 * Checks the path and address helpers by their exact results, mostly on awkward input such as
 * doubled separators, empty parts and mixed slashes. The folder test works on real temporary
 * folders instead.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "framework/core/utils/Directories.h"
#include "framework/core/utils/Paths.h"
#include "support/TempFolder.h"

namespace Zorlo {
namespace {

using namespace ColdUtils;
using testing::ElementsAre;
using testing::MatchesRegex;

TEST(PathsTest, MergingLeavesOneSeparatorAtEachJointAndCombiningLeavesThemAll) {
    EXPECT_EQ(MergePath("a/", "/b//x/", std::string("c")), "a/b//x/c");
    EXPECT_EQ(MergePath("a", "", "//"), "a");
    EXPECT_EQ(MergePath("/", "a"), "/a");
    // Parts are trimmed of white space, the ideographic space included, and then joined as they
    // are: "a", "" and "/b" with two separators give "a///b".
    EXPECT_EQ(CombinePath(" a\u3000", "", "/b\n"), "a///b");
    EXPECT_EQ(CombinePath("", "a"), "/a");

    SetPathChar('\\');
    // Only the current separator is trimmed at a joint, so the slash of "/b" now stays as ordinary
    // text. MergeUrl does not follow this setting.
    EXPECT_EQ(MergePath("a\\", "/b"), "a\\/b");
    EXPECT_EQ(CombinePath("a", "b"), "a\\b");
    EXPECT_EQ(MergeUrl("http://host/", "/api/"), "http://host/api");
}

TEST(PathsTest, CutsAPathDownToItsPartWithinTheProject) {
    EXPECT_EQ(XUtils::FullToAssetPath("C:\\p\\Assets\\ui/Assets/a.png"), "Assets/ui/Assets/a.png");
    EXPECT_EQ(XUtils::FullToBundlePath("p\\Assets\\bundle\\second\\ui\\a"), "ui/a");
    // Both bundle roots occur here, and what is left is the part after the later one.
    EXPECT_EQ(XUtils::FullToBundlePath("Assets/bundle/second/Assets/bundle/first/a"), "a");
    EXPECT_THROW(XUtils::FullToAssetPath("/p/assets/a"), std::invalid_argument);
    EXPECT_THROW(XUtils::FullToBundlePath("Assets/bundle/third/a"), std::invalid_argument);
    EXPECT_EQ(ConvertUtils::TrimPath("\\a\\b\\/"), "a/b");
    EXPECT_EQ(ConvertUtils::TrimPath("///"), "");
}

TEST(PathsTest, RecognisesExtendsAndSplitsAddresses) {
    EXPECT_TRUE(XUtils::IsRemoteUrl("see https://host"));
    EXPECT_FALSE(XUtils::IsRemoteUrl("file:///http/a"));
    EXPECT_THAT(ApendUrlRandom("u"), MatchesRegex(R"(u\?R=[0-9]+)"));
    EXPECT_THAT(ApendUrlRandom("u?a=1"), MatchesRegex(R"(u\?a=1&R=[0-9]+)"));
    // Three separators make four parts, empty ones included, whereas an empty text gives no list
    // at all.
    EXPECT_THAT(SplitString("&a&&", '&').value(), ElementsAre("", "a", "", ""));
    EXPECT_FALSE(SplitString("", '&'));
}

TEST(DirectoriesTest, OnePassRemovesTheFoldersThatAreEmptyAndSparesLinkedOnes) {
    namespace fs = std::filesystem;
    const Testing::TempFolder root;
    const Testing::TempFolder outside;
    ConvertUtils::CreateDir(root / "a/b/c");
    ConvertUtils::CreateDir(root / "a/b/c");
    root.Write("full/file", "");
    fs::create_directory_symlink(outside.Path(), root / "link");

    // When the pass judges a/b it still holds c, so a/b stays although it ends up empty. The link
    // stays although its target is empty.
    ConvertUtils::RemoteEmptyDir(root.Path());

    EXPECT_FALSE(fs::exists(root / "a/b/c"));
    for (const char* kept : {"a/b", "full/file", "link"})
        EXPECT_TRUE(fs::exists(root / kept)) << kept;
}

}  // namespace
}  // namespace Zorlo
