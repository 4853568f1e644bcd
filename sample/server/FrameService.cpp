/*
 * Packs protobuf messages into frames and answers heartbeats with the server's clock.
 */
#include "server/FrameService.h"

#include <chrono>

#include "framework/core/proto/ParseProto.h"
#include "net/proto/Core.pb.h"

namespace Zorlo::SampleServer {

Frame::Frame(int32_t msgId, const google::protobuf::Message& message)
    : msgId(msgId), body(SerializeProto(message)) {}

int64_t ServerSeconds() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count();
}

Frame HeartBeatAnswer(ByteSpan body) {
    // The parsed request is not used: the call is here for its InvalidProtoError, on which the
    // connection drops the client.
    ParseProto<Proto::HeartBeatReq>(body);
    Proto::HeartBeatResp reply;
    reply.set_serversec(static_cast<int32_t>(ServerSeconds()));
    return Frame(Proto::CmdHeartBeatResp, reply);
}

}  // namespace Zorlo::SampleServer
