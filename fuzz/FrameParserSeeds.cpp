// Links: zorlo_net
//
// Writes streams to start from: each kind of frame, split inside a header and inside a body.
#include <fmt/core.h>

#include "engine/base/Files.h"
#include "net/XFrame.h"
#include "net/proto/Core.pb.h"

namespace {

void Append(Zorlo::Bytes& stream, int32_t msgId, const std::string& body) {
    const Zorlo::Bytes frame = Zorlo::XFrame::Encode(msgId, Zorlo::AsBytes(body));
    stream.insert(stream.end(), frame.begin(), frame.end());
}

}  // namespace

int main(int argc, char** argv) {
    using namespace Zorlo;
    if (argc != 3) {
        fmt::print(stderr, "usage: FrameParserSeeds SAMPLE OUT\n");
        return 2;
    }
    const std::string out = argv[2];
    Proto::HeartBeatResp reply;
    reply.set_serversec(42);
    Proto::LoginReq login;
    login.set_acctname("player");

    // Pieces of 3, 5, 1 and then all the rest.
    Bytes stream = {4, 3, 5, 1, 0};
    Append(stream, Proto::CmdHeartBeatReq, "");
    Append(stream, Proto::CmdHeartBeatResp, reply.SerializeAsString());
    Append(stream, Proto::CmdLoginReq, login.SerializeAsString());
    Append(stream, Proto::CmdLogoutReq, "");
    Append(stream, 999, "\x08\x01");
    Append(stream, Proto::CmdHeartBeatResp, "\x08");
    Files::Replace(out + "/frames", stream);
}
