// Links: zorlo_net
//
// Feeds the input through the frame parser in pieces whose sizes the input gives, as receives would bring
// it, with the heartbeat pair, a login request and a class without a parser registered. Every frame cut
// must be the bytes consumed, header and body, in order; what is left must be one incomplete frame.
#include "QuietLogs.h"
#include "Require.h"
#include "net/XFrame.h"
#include "net/XPipeParser.h"
#include "net/XProto.h"
#include "net/proto/Core.pb.h"

namespace Zorlo {
namespace {

/// The input: a count N (0 to 15), N piece sizes (0 stands for all the rest), then the stream.
struct Input {
    std::vector<size_t> pieceSizes;
    ByteSpan stream;
};

Input Read(ByteSpan data) {
    Input input;
    if (data.empty())
        return input;
    const size_t count = std::min<size_t>(data[0] % 16, data.size() - 1);
    for (size_t each = 1; each <= count; ++each)
        input.pieceSizes.push_back(data[each]);
    input.stream = data.subspan(1 + count);
    return input;
}

/// The frame as a sender writes it; the reserved bytes, which a receiver ignores, are copied from the input.
Bytes Reencode(int32_t msgId, ByteSpan body, ByteSpan original) {
    Bytes frame(XFrame::HEAD_SIZE);
    XFrame::WriteHead(frame.data(), msgId, static_cast<int32_t>(body.size()));
    frame[6] = original[6];
    frame[7] = original[7];
    frame.insert(frame.end(), body.begin(), body.end());
    return frame;
}

void Fuzz(ByteSpan data) {
    const Input input = Read(data);
    XPipeParser parser;
    Bytes unread;
    size_t fed = 0, consumed = 0, piece = 0;
    const ByteSpan stream = input.stream;
    while (fed < stream.size()) {
        const size_t wanted =
            input.pieceSizes.empty() ? 0 : input.pieceSizes[piece++ % input.pieceSizes.size()];
        const size_t size = wanted == 0 ? stream.size() - fed : std::min(wanted, stream.size() - fed);
        unread.insert(unread.end(), stream.begin() + static_cast<ptrdiff_t>(fed),
                      stream.begin() + static_cast<ptrdiff_t>(fed + size));
        fed += size;

        size_t cut = 0;
        const size_t used =
            parser.DoLoop(unread, [&](int32_t msgId, ByteSpan body, const AnyMessage& message) {
                Require(consumed + cut + XFrame::HEAD_SIZE + body.size() <= fed,
                        "a frame is cut of bytes received");
                const ByteSpan original = stream.subspan(consumed + cut);
                const Bytes frame = Reencode(msgId, body, original);
                Require(std::equal(frame.begin(), frame.end(), original.begin()),
                        "a cut frame re-encodes to the bytes it was cut from");
                Require(!message || msgId == Proto::CmdHeartBeatReq || msgId == Proto::CmdHeartBeatResp ||
                            msgId == Proto::CmdLoginReq,
                        "only a registered id with a parser decodes");
                cut += frame.size();
            });
        Require(used == cut, "the bytes consumed are those of the frames cut");
        consumed += used;
        unread.erase(unread.begin(), unread.begin() + static_cast<ptrdiff_t>(used));

        const std::optional<XFrame::Head> head = XFrame::ReadHead(unread);
        Require(parser.HasPendingHead() == head.has_value(),
                "a header is pending while its frame is incomplete");
        Require(!head || unread.size() < static_cast<size_t>(XFrame::HEAD_SIZE + head->bodyLength),
                "what is left is one incomplete frame");
    }
}

}  // namespace
}  // namespace Zorlo

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    using namespace Zorlo;
    QuietLogs();
    XProto::InitZorlProtos();
    XProto::PrepareProto<Proto::LoginReq>(Proto::CmdLoginReq, ParserOf<Proto::LoginReq>());
    XProto::AddReqProto<Proto::LogOutReq>(Proto::CmdLogoutReq, XConnectType::SOCKET_MAIN);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Zorlo::Fuzz({data, size});
    return 0;
}
