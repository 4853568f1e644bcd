/*
 * Checks which copy of the hot-update layer runs, the downloaded one or the packaged one. Both
 * define the same Lua class, whose Origin method names the copy it came from. A test puts the
 * files and the manifest in place, then asks a newly loaded interpreter for that name, and the
 * error log tells whether a fallback was reported.
 */
#include <gmock/gmock.h>

#include "assets/ABPath.h"
#include "assets/AssetsFixture.h"
#include "framework/core/utils/Digests.h"
#include "hotfix/HotfixImpl_Interpreter.h"

namespace Zorlo {
namespace {

using namespace testing;

std::string Chunk(const std::string& origin) {
    return "local W = class(\"ZHotfix.Which\")\nfunction W.Origin() return \"" + origin + "\" end\n";
}

/// A downloaded layer beside the packaged one, and an installed manifest that records one of them.
class HotfixFileTest : public Testing::AssetsFixture {
protected:
    HotfixFileTest() {
        m_packaged.Write("zhotfix.bytes", Chunk("packaged"));
        ABPath::instance().SetInStream(false);
    }

    /// The manifest records the downloaded file as `recorded`.
    void Install(const std::string& downloaded, const std::string& recorded) {
        m_persistent.Write("zhotfix.bytes", downloaded);
        // Copied from the fixture's manifest on each call, so rows of an earlier Install do not
        // pile up. Length and digest come from `recorded`, so passing two different texts is
        // enough to make a mismatch.
        auto manifest = std::make_shared<Config::CfgPackageVersion>(m_manifest);
        Config::CfgDataFile& row = *manifest->add_datafiletable();
        row.set_dataname("zhotfix.bytes");
        row.set_length(static_cast<int32_t>(recorded.size()));
        row.set_md5(XUtils::md5(recorded));
        row.set_indata(true);
        Assets().SetLocalVersionFile(manifest);
    }

    std::string Origin() {
        HotfixImpl_Interpreter impl;
        impl.LoadHotFixAssembly();
        StepFrames();
        const std::any origin = impl.Invoke("ZHotfix.Which", "Origin", {}, {});
        return origin.has_value() ? std::any_cast<std::string>(origin) : "nothing";
    }
};

TEST_F(HotfixFileTest, TheDownloadedLayerRunsWhenItIsWhatTheManifestRecords) {
    Install(Chunk("downloaded"), Chunk("downloaded"));
    EXPECT_EQ(Origin(), "downloaded");
    EXPECT_THAT(m_log.TakeErrors(), IsEmpty());
}

TEST_F(HotfixFileTest, ATamperedOrUnrecordedDownloadGivesWayToThePackagedLayer) {
    const std::string genuine = Chunk("downloaded");
    std::string sameLength = genuine;
    // One letter changed at the same length, so the length alone cannot tell it apart; the other
    // variant is longer by a Lua comment. Either is still valid Lua and would not answer
    // "packaged" if it ran.
    sameLength[sameLength.find("downloaded")] = 'D';
    for (const std::string& stored : {sameLength, genuine + "-- more\n"}) {
        Install(stored, genuine);
        EXPECT_EQ(Origin(), "packaged");
        EXPECT_THAT(m_log.TakeErrors(),
                    ElementsAre(HasSubstr("The downloaded zhotfix.bytes does not match the "
                                          "installed manifest; the packaged copy runs instead.")));
    }
    Install(genuine, genuine);
    // The file is genuine, but no row records it any more, which also leads to the packaged copy
    // and one error.
    Assets().GetLocalVersionFile()->clear_datafiletable();
    EXPECT_EQ(Origin(), "packaged");
    EXPECT_THAT(m_log.TakeErrors(), SizeIs(1));
}

TEST_F(HotfixFileTest, ThePackagedLayerNeedsNoRecord) {
    ABPath::instance().SetInStream(true);
    m_persistent.Write("zhotfix.bytes", Chunk("downloaded"));
    EXPECT_EQ(Origin(), "packaged");
    EXPECT_THAT(m_log.TakeErrors(), IsEmpty());
}

}  // namespace
}  // namespace Zorlo
