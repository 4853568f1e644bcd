/*
 * Pins the Vemra protocol to fixed numbers and bytes, so that a changed field number, width or
 * enum value shows up as a failed comparison. The enum tests compare command and result numbers,
 * and match the names of the battle protocol against Vemra's. The message tests hand
 * ExpectWireForm a message in text form with the bytes it stands for. The rest parse raw bytes, or
 * bytes written by a battle message, and look at what the Vemra class makes of them. The tests
 * share no state.
 */
#include <gmock/gmock.h>

#include "framework/core/proto/ParseProto.h"
#include "net/proto/Battle.pb.h"
#include "net/proto/vemra/AccountAndWorldMap.pb.h"
#include "net/proto/vemra/Commands.pb.h"
#include "net/proto/vemra/Mail.pb.h"
#include "net/proto/vemra/Match.pb.h"
#include "support/WireForm.h"

namespace Zorlo {
namespace {

// Scripts and servers name commands and results by these numbers.
TEST(VemraSchemaTest, CommandIdsAndResultCodes) {
    // The pairs hold plain ints, so both sides are compared as numbers; the name is looked up
    // again just for the failure text.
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
    // The table above samples 23 values; this count also notices a command added or removed that
    // the table does not list.
    EXPECT_EQ(Vemra::ProtoCmd_descriptor()->value_count(), 93);  // 92 commands and the bound.
    EXPECT_FALSE(Vemra::ProtoCmd_IsValid(20151));
    // 21020 is the battle protocol's CmdPvpClientChangeAiSkill, which has no counterpart here.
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
    // Walks the descriptor instead of a list, so a command added to the battle protocol is checked
    // without touching this test.
    for (int i = 0; i < battle->value_count(); ++i) {
        const auto* value = battle->value(i);
        Vemra::ProtoCmd same{};
        if (value->number() == ZProto::CmdPvpClientChangeAiSkill) {
            EXPECT_FALSE(Vemra::ProtoCmd_Parse(value->name(), &same));
            continue;
        }
        // Must stop here on failure: a name that does not parse leaves `same` at 0, and the
        // comparison below would report a misleading number.
        ASSERT_TRUE(Vemra::ProtoCmd_Parse(value->name(), &same)) << value->name();
        EXPECT_EQ(same, value->number()) << value->name();
    }
}

TEST(VemraSchemaTest, MatchMessages) {
    using namespace Vemra;
    // Fields at their zero value are not written, so success with actor 0 is an empty body.
    ExpectWireForm<PvpMatchRes>("IErrorNo: ErrSuccess IActorID: 0", {});
    ExpectWireForm<PvpCancelMatchRes>("IErrorNo: 42", {8, 42});
    // The result code is field 2 here (tag 16), but field 1 (tag 8) in PvpCancelMatchRes above.
    ExpectWireForm<ReconnectEnterPvpRes>("IActorID: 5 IErrorNo: ErrFailure", {8, 5, 16, 1});
    // 8001 = 62 * 128 + 65, so the port goes out as 193 (65 with the continuation bit), then 62.
    ExpectWireForm<HasNoCompletePvpRes>("KPvpIP: 'a' IPvpPort: 8001", {18, 1, 'a', 24, 193, 62});
    // The room id is 2^63, one more than an int64 holds, so the field has to be unsigned: nine
    // bytes of seven zero bits, then a 1 for bit 63.
    ExpectWireForm<EnterPvpRes>("IRoomId: 9223372036854775808 KPlayerBottom { Name: 'b' }",
                                {32, 128, 128, 128, 128, 128, 128, 128, 128, 128, 1, 58, 3, 26, 1, 'b'});
    // An empty TargetPos is still present and costs a tag and a zero length (58, 0). A negative
    // number is sign-extended to 64 bits, hence the ten bytes for -1.
    ExpectWireForm<PvpSendSkillBoth>(
        "FrameNo: 1 SkillId: 7 TargetPos {} TargetUnitKey: -1",
        {8, 1, 48, 7, 58, 0, 64, 255, 255, 255, 255, 255, 255, 255, 255, 255, 1});
    ExpectWireForm<PvpEndBoth>("AResult: Dogfall EBattleEndReason: Timeout", {24, 2, 72, 1});
    ExpectWireForm<GetWarsPlayBackBeginRes>("IMailID: 4294967296", {8, 128, 128, 128, 128, 16});
    // Field numbers from 16 up need a two-byte tag: 130, 1 is 16 * 8 + 2, and 146, 1 is 18 * 8 +
    // 2.
    ExpectWireForm<PvpCombatData>("IErrorNo: ErrToken KClient { MsgId: 11 } KFrameEndReqBottom {}",
                                  {8, 6, 130, 1, 2, 32, 11, 146, 1, 0});
}

TEST(VemraSchemaTest, AFieldThatIsNotDeclaredIsSkipped) {
    // Field 1 (8, 5) is gone after the round trip: an undeclared field is neither an error nor
    // kept for writing back. In the next check the same happens to field 14 (112, 5), between two
    // declared ones.
    EXPECT_EQ(SerializeProto(ParseProto<Vemra::HasNoCompletePvpRes>(Bytes{8, 5, 24, 1})), Bytes({24, 1}));
    EXPECT_EQ(SerializeProto(ParseProto<Vemra::MailRes>(Bytes{32, 1, 112, 5, 98, 1, 'n'})),
              Bytes({32, 1, 98, 1, 'n'}));
}

// Namesakes of the battle protocol that read the same bytes otherwise.
TEST(VemraSchemaTest, BattleNamesakesThatDifferOnTheWire) {
    ZProto::PvpSendSkillBoth battleSkill;
    battleSkill.set_skillid(7);
    battleSkill.set_targetunitkey(3);
    // The bytes carry no names, just field numbers. The battle target key sits in field 6, which
    // is SkillId in Vemra (tag 48 above), so 3 comes out as a skill and 7 as a card.
    const auto skill = ParseProto<Vemra::PvpSendSkillBoth>(SerializeProto(battleSkill));
    EXPECT_EQ(skill.cardid(), 7);
    EXPECT_EQ(skill.skillid(), 3);
    EXPECT_EQ(skill.targetunitkey(), 0);

    ZProto::PvpEndBoth battleEnd;
    battleEnd.set_endreason(ZProto::Surrender);
    const auto end = ParseProto<Vemra::PvpEndBoth>(SerializeProto(battleEnd));
    EXPECT_EQ(end.ebattletophp(), 2);
    // Vemra keeps its end reason in field 9 (tag 72 above), which these bytes do not contain, so
    // it stays at its default.
    EXPECT_EQ(end.ebattleendreason(), Vemra::Default);
}

TEST(VemraSchemaTest, AccountAndWorldMapMessages) {
    using namespace Vemra;
    ExpectWireForm<SystemMsgRes>("IErrorNo: ErrSuccess KMsg: '' IErrorCmd: CmdPing", {});
    // The command is written as its number: 10000 = 78 * 128 + 16, giving 144, 78.
    ExpectWireForm<SystemMsgRes>("IErrorNo: ErrToken KMsg: 'x' IErrorCmd: CmdLogin",
                                 {8, 6, 18, 1, 'x', 24, 144, 78});
    ExpectWireForm<EnterMapReq>("BInMap: false", {});
    ExpectWireForm<EnterMapReq>("BInMap: true", {8, 1});
    ExpectWireForm<MoveCityReq>("IX: 3 IY: 0", {8, 3});
    ExpectWireForm<PingRes>("IFlag: 1 ITime: 300", {8, 1, 16, 172, 2});
    ExpectWireForm<MapViewCityRes>("IErrorNo: ErrSuccess KCityData {}", {18, 0});
    // Currency is 13 bytes long: two for the type, one tag and ten for the count of -1.
    ExpectWireForm<InGameRes>(
        "BHasPvpData: true KPvpData { IPvpPort: 1 } Currency { EType: Ecoin Count: -1 }",
        {32, 1, 42, 2, 24, 1, 50, 13, 8, 3, 16, 255, 255, 255, 255, 255, 255, 255, 255, 255, 1});
    // The text alternates between the lists, but the wire groups by field: both cities (tag 42)
    // precede the monster (tag 58).
    ExpectWireForm<MapDataRes>("KCityData { IXPos: 1 } KMonsterData { ICurHp: 2 } KCityData { IYPos: 3 }",
                               {42, 2, 16, 1, 42, 2, 24, 3, 58, 2, 32, 2});
    ExpectWireForm<MapExpeditionRes>("IExpeditionID: 1 KCurPos { Z: 2 } EExpeditionStage: EmarchReward",
                                     {8, 1, 90, 2, 24, 2, 96, 6});
    EXPECT_FALSE(ParseProto<CreateCityRes>(Bytes{}).has_kcitydata());
}

TEST(VemraSchemaTest, MailMessages) {
    using namespace Vemra;
    ExpectWireForm<GetMailListReq>("KEMailFlag: EmailCollect", {});
    ExpectWireForm<GetMailListReq>("KEMailFlag: 7", {8, 7});
    // Win is the zero value, so the second KMailInroad entry holds nothing but its defence result
    // (80, 1). The first is 11 bytes: a tag and the ten bytes of -1.
    ExpectWireForm<MailRes>(
        "IMailID: 1 KTitle: 't' KContent: 'c' KMailInroad { IPosX: -1 } "
        "KMailInroad { EBattleAttack: Win EBattleDefense: Lost } KSendName: 'n'",
        {32,  1,   66,  1,   't', 74,  1, 'c', 82, 11, 24, 255, 255, 255,
         255, 255, 255, 255, 255, 255, 1, 82,  2,  80, 1,  98,  1,   'n'});
    ExpectWireForm<WarsMailListRes>("IMailID: 2 EBattleBottom: NotSame", {8, 2, 72, 3});
    ExpectWireForm<SendMailRes>("IErrorNo: ErrMailNotFindPlayer", {8, 16});
}

}  // namespace
}  // namespace Zorlo
