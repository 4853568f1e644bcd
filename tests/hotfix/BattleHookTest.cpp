/*
 * Checks that the hooks called at a battle's end reach the interpreted class
 * ZHotfix.HotBattleUtils. The fixture writes the script as a packaged file, installs the hotfix
 * and loads it; the test calls both hooks and then asks the script what it heard.
 */
#include <gmock/gmock.h>

#include "battle/flow/parts/BattleHooks.h"
#include "battle/flow/records/CBattleResultProto.h"
#include "framework/app/ClientHotfix.h"
#include "framework/core/hotfix/HotfixMgr.h"
#include "support/Fixtures.h"

namespace Zorlo {
namespace {

// The battle's end reaches the layer's battle utilities with its result record, which the layer reads.
constexpr std::string_view kBattleUtils = R"lua(
local Utils = class("ZHotfix.HotBattleUtils")
function Utils.SendCampaignReq() Utils.asked = (Utils.asked or 0) + 1 end
function Utils.SendBattleReportReq(report)
    Utils.heard = report.Result .. "/" .. report.MaxFrame
end
function Utils.Heard() return Utils.asked .. " " .. Utils.heard end
)lua";

class BattleHookTest : public Testing::FrameworkTest {
protected:
    BattleHookTest() {
        // The script has to be written before the load below, which reads it.
        m_packaged.Write("zhotfix.bytes", std::string(kBattleUtils));
        ClientHotfix::Install();
        XInterface::HotfixMgr().LoadHotFixAssembly();
        StepFrames();
    }
    ~BattleHookTest() override { XInterface::HotfixMgr().ClearOnlyFromEngine(); }
};

TEST_F(BattleHookTest, TheEndOfABattleCallsTheLayersUtilities) {
    auto report = std::make_shared<CBattleResultProto>();
    report->Result = 1;
    report->MaxFrame = 320;
    BattleHooks::Current().SendCampaignReq();
    BattleHooks::Current().SendBattleReportReq(report);
    const std::any heard = XInterface::HotfixMgr().impl()->Invoke("ZHotfix.HotBattleUtils", "Heard", {}, {});
    // One campaign request was counted, then Result 1 and MaxFrame 320 were read from the record
    // and joined by a slash.
    EXPECT_EQ(std::any_cast<std::string>(heard), "1 1/320");
}

}  // namespace
}  // namespace Zorlo
