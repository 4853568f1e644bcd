#include <gmock/gmock.h>

#include "battle/flow/records/CPushBeginWar.h"
#include "hotfix/HotfixFixture.h"
#include "net/proto/Battle.pb.h"

namespace Zorlo {
namespace {

using namespace testing;

// The layer fills a start record from the start files' JSON form, and gives it recorded inputs to replay.
constexpr std::string_view kRecords = R"lua(
local R = class("ZHotfix.Records")
function R.Make(mode)
    local record = CPushBeginWar.FromJson('{"AUserId": 1, "BUserId": 2, "AHeroList": [{"Id": 1101}]}')
    record.SyncMode = mode
    record.result = BattleResultType.Dogfall
    local input = ProtoMessage.New("ZProto.PvpMsgWrapper")
    input:Set("BattleMsgId", 21020)
    record:AddBattleMsg(input)
    input:Set("BattleMsgId", 21016)
    record:AddBattleMsg(input)
    return record
end
function R.BadText() return CPushBeginWar.FromJson('{"AUserId": "1"}') end
function R.NotAnInput(record) record:AddBattleMsg(ProtoMessage.New("ZProto.PvpFrameRes")) end
)lua";

class BattleRecordBindingTest : public Testing::HotfixTest {
protected:
    BattleRecordBindingTest() { Load(kRecords); }

    std::any Call(const char* method, std::vector<std::any> args = {}) {
        return m_impl.Invoke("ZHotfix.Records", method, {}, args);
    }
};

TEST_F(BattleRecordBindingTest, TheLayersRecordKeepsItsModeItsResultAndCopiesOfItsInputsInOrder) {
    const int32_t campaign = static_cast<int32_t>(BattleMode::ClientReplay | BattleMode::ClientBattle);
    const auto record = std::any_cast<std::shared_ptr<CPushBeginWar>>(Call("Make", {campaign}));
    EXPECT_EQ(record->SyncMode, BattleMode::ClientReplay | BattleMode::ClientBattle);
    EXPECT_EQ(record->result, BattleResultType::Dogfall);
    ASSERT_EQ(record->AHeroList.size(), 1u);
    std::vector<int32_t> ids;
    for (const auto& input : record->BattleMsg)
        ids.push_back(input->battlemsgid());
    EXPECT_THAT(ids, ElementsAre(21020, 21016));
}

TEST_F(BattleRecordBindingTest, AFaultyTextOrAMessageThatIsNoRecordedInputIsTheLayersError) {
    Call("BadText");
    Call("NotAnInput", {Call("Make", {0})});
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("AUserId: expected a whole number"),
                                                HasSubstr("A recorded input is a ZProto.PvpMsgWrapper.")));
}

}  // namespace
}  // namespace Zorlo
