#include <gmock/gmock.h>
#include <google/protobuf/text_format.h>

#include "framework/core/proto/ParseProto.h"
#include "net/proto/Battle.pb.h"
#include "net/proto/vemra/Commands.pb.h"

namespace Zorlo {
namespace {

// Scripts and servers name commands and results by these numbers.
TEST(VemraSchemaTest, CommandIdsAndResultCodes) {
    const std::pair<int, int> commands[] = {
        {Vemra::CmdPing, 0},
        {Vemra::CmdSystemMsg, 1},
        {Vemra::CmdLogin, 10000},
        {Vemra::CmdReconnectGame, 10990},
        {Vemra::CmdEnterMap, 11003},
        {Vemra::CmdPvpMatchInPvp, 20002},
        {Vemra::CmdMapExpeditionData, 20026},
        {Vemra::CmdGmOprate, 20042},
        {Vemra::CmdGetCityDefensehero, 20070},
        {Vemra::CmdProdTroopNow, 20077},
        {Vemra::CmdDelBlacklist, 20082},
        {Vemra::CmdCollectMail, 20102},
        {Vemra::CmdGetMailWars, 20111},
        {Vemra::CmdGetMailSend, 20121},
        {Vemra::CmdAddRelationlist, 20131},
        {Vemra::CmdUseGoods, 20152},
        {Vemra::CmdQuestDoneNotice, 20185},
        {Vemra::CmdMerctBuy, 20202},
        {Vemra::CmdPvpReconnectSucce, 21034},
        {Vemra::CmdReconnectChat, 24999},
        {Vemra::CmdChatRecvChatInfo, 25003},
        {Vemra::CmdStopRecharge, 59901},
        {Vemra::CmdMax, 60000},
    };
    for (const auto& [id, expected] : commands) {
        EXPECT_EQ(id, expected) << Vemra::ProtoCmd_Name(id);
    }
    EXPECT_EQ(Vemra::ProtoCmd_descriptor()->value_count(), 93);  // 92 commands and the bound.
    EXPECT_FALSE(Vemra::ProtoCmd_IsValid(20151));
    EXPECT_FALSE(Vemra::ProtoCmd_IsValid(21020));

    const std::pair<int, int> results[] = {
        {Vemra::ErrSuccess, 0},          {Vemra::ErrToken, 6},         {Vemra::ErrPlaybackBusy, 10},
        {Vemra::ErrPvpMatchVersion, 13}, {Vemra::ErrLackExcelRes, 17}, {Vemra::ErrFuncLock, 23},
    };
    for (const auto& [code, expected] : results) {
        EXPECT_EQ(code, expected) << Vemra::ErrorCode_Name(code);
    }
    EXPECT_EQ(Vemra::ErrorCode_descriptor()->value_count(), 24);
    EXPECT_EQ(Vemra::SpdType_Diam, 1);
    EXPECT_EQ(Vemra::SpdType_Troop, 4);
}

// Both protocols copy the battle room and replay ids; only the AI skill change is the battle protocol's own.
TEST(VemraSchemaTest, BattleIdsAreTheBattleProtocolsOwn) {
    const auto* battle = ZProto::ZProtoCmd_descriptor();
    for (int i = 0; i < battle->value_count(); ++i) {
        const auto* value = battle->value(i);
        Vemra::ProtoCmd same{};
        if (value->number() == ZProto::CmdPvpClientChangeAiSkill) {
            EXPECT_FALSE(Vemra::ProtoCmd_Parse(value->name(), &same));
            continue;
        }
        ASSERT_TRUE(Vemra::ProtoCmd_Parse(value->name(), &same)) << value->name();
        EXPECT_EQ(same, value->number()) << value->name();
    }
}

}  // namespace
}  // namespace Zorlo
