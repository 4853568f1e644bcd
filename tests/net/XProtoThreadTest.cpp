/*
 * Two workers decode one id 3000 times each while the main thread keeps registering parsers, the
 * workers' own among them, and each decode must still yield its own worker's number.
 */
#include <thread>

#include "net/HandWrittenMessage.h"
#include "net/XProto.h"
#include "support/Fixtures.h"

namespace Zorlo {
namespace {

using Testing::HandWrittenMessage;
using XProtoThreadTest = Testing::FrameworkTest;

// The two workers share the parser table, and the buffers in which pieces are joined.
TEST_F(XProtoThreadTest, WorkersDecodeWhileTheMainThreadRegisters) {
    constexpr int32_t kId = 7;
    XProto::PrepareProto(kId, {"ZHotfix.A"}, HandWrittenMessage::Parser("ZHotfix.A"));

    std::atomic<int> working = 2;
    const auto decode = [&](uint8_t number) {
        // Tag and value lie in separate pieces, so a decode has to join them; a buffer shared
        // without care would let one worker read the other's number.
        const Bytes tag = {8}, value = {number};
        const ByteSpan pieces[] = {tag, value};
        for (int frame = 0; frame < 3000; ++frame)
            EXPECT_EQ(XProto::DecodeProto(kId, pieces).As<HandWrittenMessage>()->number, number);
        --working;
    };
    const std::jthread first(decode, uint8_t{1}), second(decode, uint8_t{2});

    for (int32_t round = 0; working > 0; ++round) {
        const std::string className = "ZHotfix.B" + std::to_string(round % 500);
        XProto::PrepareProto(100 + round % 500, {className}, nullptr);
        XProto::PrepareProto(kId, {"ZHotfix.A"}, HandWrittenMessage::Parser("ZHotfix.A"));
    }
}

}  // namespace
}  // namespace Zorlo
