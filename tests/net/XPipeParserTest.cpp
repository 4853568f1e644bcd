#include "net/XPipeParser.h"
#include "net/XProto.h"
#include "net/proto/Core.pb.h"
#include "support/Fixtures.h"
#include "support/FramePeer.h"

namespace Zorlo {
namespace {

using testing::ElementsAre;
using Testing::FramePeer;
using testing::HasSubstr;

class XPipeParserTest : public Testing::FrameworkTest {
protected:
    struct Cut {
        int32_t msgId;
        Bytes body;
        AnyMessage message;
    };

    XPipeParserTest() { XProto::InitZorlProtos(); }

    /// Feeds the pieces one after the other, as receives would bring them, keeping what the parser leaves
    /// for the next; answers how many frames had been cut after each.
    std::vector<size_t> Feed(const std::vector<Bytes>& pieces) {
        std::vector<size_t> counts;
        for (const Bytes& piece : pieces) {
            m_unread.insert(m_unread.end(), piece.begin(), piece.end());
            const size_t used =
                m_parser.DoLoop(m_unread, [this](int32_t msgId, ByteSpan body, const AnyMessage& message) {
                    m_cuts.push_back({msgId, Bytes(body.begin(), body.end()), message});
                });
            m_unread.erase(m_unread.begin(), m_unread.begin() + static_cast<ptrdiff_t>(used));
            counts.push_back(m_cuts.size());
        }
        return counts;
    }

    /// Splits `stream` after each of the given offsets.
    static std::vector<Bytes> Split(const Bytes& stream, const std::vector<size_t>& offsets) {
        std::vector<Bytes> pieces;
        size_t start = 0;
        for (const size_t offset : offsets) {
            pieces.emplace_back(stream.begin() + static_cast<ptrdiff_t>(start),
                                stream.begin() + static_cast<ptrdiff_t>(offset));
            start = offset;
        }
        pieces.emplace_back(stream.begin() + static_cast<ptrdiff_t>(start), stream.end());
        return pieces;
    }

    int32_t ServerSec(size_t cut) const {
        return m_cuts.at(cut).message.Cast<Proto::HeartBeatResp>()->serversec();
    }

    XPipeParser m_parser;
    Bytes m_unread;
    std::vector<Cut> m_cuts;
};

// ServerSec 42, an empty heartbeat request, ServerSec 7: 10 + 8 + 10 bytes.
const Bytes kThreeFrames =
    FramePeer::Joined({FramePeer::Framed(3, Bytes{0x08, 0x2A}), FramePeer::Framed(2, {}),
                       FramePeer::Framed(3, Bytes{0x08, 0x07})});

// The pipeline cuts only as many frames as may be queued; the rest waits, in its order, for the next call.
TEST_F(XPipeParserTest, ALimitStopsTheCutAfterSoManyFramesAndTheNextCallGoesOn) {
    const auto note = [this](int32_t msgId, ByteSpan body, const AnyMessage& message) {
        m_cuts.push_back({msgId, Bytes(body.begin(), body.end()), message});
    };
    EXPECT_EQ(m_parser.DoLoop(kThreeFrames, note, 0), 0u);
    EXPECT_EQ(m_parser.DoLoop(kThreeFrames, note, 2), 18u);
    ASSERT_EQ(m_cuts.size(), 2u);
    EXPECT_EQ(m_parser.DoLoop(ByteSpan(kThreeFrames).subspan(18), note, 2), 10u);
    ASSERT_EQ(m_cuts.size(), 3u);
    EXPECT_EQ(ServerSec(0), 42);
    EXPECT_EQ(m_cuts[1].msgId, 2);
    EXPECT_EQ(ServerSec(2), 7);
}

TEST_F(XPipeParserTest, AFrameSplitInsideItsHeaderAndBodyIsCutOnceItIsWhole) {
    // Three header bytes, the other five, the body in two, then the second frame and part of the third's
    // header, then the rest.
    EXPECT_THAT(Feed(Split(kThreeFrames, {3, 8, 9, 10, 23})), ElementsAre(0, 0, 0, 1, 2, 3));
    EXPECT_FALSE(m_parser.HasPendingHead());
    EXPECT_TRUE(m_unread.empty());

    ASSERT_EQ(m_cuts.size(), 3u);
    EXPECT_EQ(ServerSec(0), 42);
    EXPECT_EQ(m_cuts[1].msgId, 2);
    EXPECT_TRUE(m_cuts[1].body.empty());
    EXPECT_TRUE(m_cuts[1].message.Cast<Proto::HeartBeatReq>());
    EXPECT_EQ(ServerSec(2), 7);
}

TEST_F(XPipeParserTest, EverySplitGivesTheSameFramesInOrder) {
    std::vector<std::vector<size_t>> splits = {{}};  // all in one receive
    for (size_t offset = 1; offset < kThreeFrames.size(); ++offset)
        splits.push_back({offset});
    std::vector<size_t> everyByte;
    for (size_t offset = 1; offset < kThreeFrames.size(); ++offset)
        everyByte.push_back(offset);
    splits.push_back(everyByte);

    for (const std::vector<size_t>& split : splits) {
        SCOPED_TRACE(testing::PrintToString(split));
        m_parser = {};
        m_unread.clear();
        m_cuts.clear();
        EXPECT_EQ(Feed(Split(kThreeFrames, split)).back(), 3u);
        ASSERT_EQ(m_cuts.size(), 3u);
        EXPECT_EQ(ServerSec(0), 42);
        EXPECT_EQ(m_cuts[1].msgId, 2);
        EXPECT_EQ(ServerSec(2), 7);
    }
}

TEST_F(XPipeParserTest, AFrameThatDoesNotDecodeIsDroppedAndTheNextStillComes) {
    XProto::AddReqProto<Proto::LoginReq>(Proto::CmdLoginReq, XConnectType::SOCKET_MAIN);
    Feed({FramePeer::Joined({
        FramePeer::Framed(999, Bytes{0x08, 0x01}),  // no class
        FramePeer::Framed(Proto::CmdLoginReq, {}),  // a class without a parser
        FramePeer::Framed(3, Bytes{0x08}),          // a field without its value
        FramePeer::Framed(3, Bytes{0x08, 0x2A}),
    })});

    ASSERT_EQ(m_cuts.size(), 4u);
    EXPECT_FALSE(m_cuts[0].message);
    EXPECT_FALSE(m_cuts[1].message);
    EXPECT_FALSE(m_cuts[2].message);
    EXPECT_EQ(m_cuts[2].body, (Bytes{0x08}));
    EXPECT_EQ(ServerSec(3), 42);
    EXPECT_THAT(m_log.TakeErrors(),
                ElementsAre(HasSubstr("XProto.DecodeProto ReadOnlySequence failed, protoId:999"),
                            HasSubstr("XProto.DecodeProto ReadOnlySequence failed, protoId:1001"),
                            HasSubstr("XProto.DecodeProto ReadOnlySequence failed, protoId:3")));
}

TEST_F(XPipeParserTest, TheLargestBodyWaitsForItsLastByte) {
    // Field 2, unknown to the class, with a three-byte length: 1 + 3 + 65531 bytes.
    Bytes body = {0x12, 0xFB, 0xFF, 0x03};
    body.resize(65535, 'b');
    const Bytes frame = FramePeer::Framed(3, body);
    ASSERT_EQ(frame[4], 0xFF);
    ASSERT_EQ(frame[5], 0xFF);

    EXPECT_THAT(Feed(Split(frame, {frame.size() - 1})), ElementsAre(0, 1));
    ASSERT_EQ(m_cuts.size(), 1u);
    EXPECT_EQ(m_cuts[0].body, body);
    EXPECT_EQ(ServerSec(0), 0);
}

}  // namespace
}  // namespace Zorlo
