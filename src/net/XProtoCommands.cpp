/*
 * Fills the message registry with the battle commands and the heartbeat pair. A battle command's
 * request and response classes share one id, and its parser makes the response; the heartbeat's
 * request and reply have an id each.
 */
#include "net/XProto.h"
#include "net/proto/Battle.pb.h"
#include "net/proto/Core.pb.h"

namespace Zorlo::XProto {

namespace {

template <class Request, class Response>
void AddCommand(ZProto::ZProtoCmd protoId) {
    AddProto<Request, Response>(protoId);
    // Must follow AddProto, which leaves the id with a null parser: in the other order the pooled
    // one would be lost. The class is already listed by then, so only the parser changes.
    PrepareProto<Response>(protoId, PooledParserOf<Response>());
}

}  // namespace

void InitOldProtos() {
    using namespace ZProto;
    AddCommand<PvpReadyReq, PvpReadyRes>(CmdPvpReadyLoadData);
    AddCommand<NullProto, AllReadyRes>(CmdPvpAllReadyData);
    AddCommand<NullProto, PvpFrameRes>(CmdPvpFrameGame);
    AddCommand<PvpEndBoth, PvpEndBoth>(CmdPvpEndGame);
    AddCommand<PvpSendSoldiersBoth, PvpSendSoldiersBoth>(CmdPvpSendSoldiers);
    AddCommand<PvpSendSkillBoth, PvpSendSkillBoth>(CmdPvpSendSkill);
    AddCommand<PvpClientChangeAiSkill, PvpClientChangeAiSkill>(CmdPvpClientChangeAiSkill);
    AddCommand<PvpJudgeStateBoth, PvpJudgeStateBoth>(CmdPvpJudgeState);
    AddCommand<PvpClientTransformBoth, PvpClientTransformBoth>(CmdPvpClientTransform);
    AddCommand<GetWarsPlayBackReq, GetWarsPlayBackRes>(CmdGetWarsPlayBack);
    AddCommand<NullProto, GetWarsPlayBackBeginRes>(CmdGetWarsPlayBackBegin);
    AddCommand<NullProto, GetBattleDataRes>(CmdGetWarsPlayBackData);
}

void InitZorlProtos() {
    // Unlike the battle requests, this one gets a parser too.
    PrepareProto<Proto::HeartBeatReq>(Proto::CmdHeartBeatReq, PooledParserOf<Proto::HeartBeatReq>());
    PrepareProto<Proto::HeartBeatResp>(Proto::CmdHeartBeatResp, PooledParserOf<Proto::HeartBeatResp>());
}

}  // namespace Zorlo::XProto
