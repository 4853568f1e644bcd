/*
 * Holds the message schemas to their wire form: each case pairs a message in text form with the
 * bytes expected for it, so a changed field number, type or enum value shows as a difference. The
 * last test parses and writes back a body with an undeclared field.
 */
#include <gmock/gmock.h>

#include "framework/core/proto/ParseProto.h"
#include "math/XVector3.h"
#include "net/proto/Battle.pb.h"
#include "net/proto/Core.pb.h"
#include "support/WireForm.h"

namespace Zorlo {
namespace {

TEST(SchemaTest, CoreMessages) {
    using namespace Proto;
    ExpectWireForm<HeartBeatResp>("ServerSec: 0", {});
    // A negative int32 is extended to 64 bits, so -1 takes ten bytes after its tag.
    ExpectWireForm<HeartBeatResp>("ServerSec: -1", {8, 255, 255, 255, 255, 255, 255, 255, 255, 255, 1});
    // 233, 7 is 105 + 7 * 128 = 1001, the command's number.
    ExpectWireForm<ErrResp>("Cmd: CmdLoginReq ErrCode: 42 ErrMsg: 'x'", {8, 233, 7, 16, 42, 26, 1, 'x'});
    ExpectWireForm<LoginResp>("PlayerAttr {}", {18, 0});
    ExpectWireForm<PlayerAttr>("Sign: 's' Decree: 5 Domain: 6", {26, 1, 's', 128, 1, 5, 152, 1, 6});
    ExpectWireForm<AttrChange>("Key: AttrGold Value: 1", {8, 26, 16, 1});
}

TEST(SchemaTest, BattleMessages) {
    using namespace ZProto;
    ExpectWireForm<PvpEndBoth>("AResult: Win BResult: NotSame EndReason: Surrender", {32, 3, 40, 2});
    ExpectWireForm<PvpSendSkillBoth>("TargetUnitKey: -1 TargetPos {}",
                                     {48, 255, 255, 255, 255, 255, 255, 255, 255, 255, 1, 58, 0});
    ExpectWireForm<PvpClientTransformBoth>("MsgId: 11 Msg: '\\xff'", {32, 11, 42, 1, 255});
    // Past 32 bits: 16 shifted left by 28 is 4294967296.
    ExpectWireForm<GetWarsPlayBackReq>("MailId: 4294967296", {16, 128, 128, 128, 128, 16});
    ExpectWireForm<GetWarsPlayBackBeginRes>("BattleType: Avenge APlayers {} BPlayers { Name: 'b' }",
                                            {40, 8, 82, 0, 90, 3, 26, 1, 'b'});
    ExpectWireForm<GetBattleDataRes>("PvpEndBoth {} Client { FrameNo: 2 } AFrameReq {} BFrameReq {}",
                                     {98, 0, 130, 1, 2, 8, 2, 138, 1, 0, 146, 1, 0});
    EXPECT_EQ(SerializeProto(XVector3(1, 2, 300).ToPTVector3<PTVector3>()), Bytes({8, 1, 16, 2, 24, 172, 2}));
}

TEST(SchemaTest, AFieldThatIsNotDeclaredIsNotWrittenBack) {
    // 24, 9 is field 3, which the frame does not declare; the fields on both sides of it survive.
    EXPECT_EQ(SerializeProto(ParseProto<ZProto::PvpFrameRes>(Bytes{8, 1, 24, 9, 16, 2})),
              Bytes({8, 1, 16, 2}));
}

}  // namespace
}  // namespace Zorlo
