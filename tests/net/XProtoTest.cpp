/*
 * Exercises the registry that ties protocol ids to message classes and parsers, and the decoding
 * built on it. A body goes in with its id, either whole or in pieces, and comes out as an
 * AnyMessage; a failure gives an empty one and a logged error. The registry is static state shared
 * by the tests, so the fixture registers the start-up protocols again for each test. Tests that
 * need further ids add them through PrepareProto or AddReqProto, and a later registration can
 * change what an id decodes to.
 */
#include "net/HandWrittenMessage.h"
#include "net/XProto.h"
#include "net/proto/Battle.pb.h"
#include "net/proto/Core.pb.h"
#include "support/Fixtures.h"

namespace Zorlo {
namespace {

using testing::ElementsAre;
using Testing::HandWrittenMessage;
using testing::HasSubstr;

constexpr XConnectType kMain = XConnectType::SOCKET_MAIN;

class XProtoTest : public Testing::FrameworkTest {
protected:
    XProtoTest() {
        XProto::InitOldProtos();
        XProto::InitZorlProtos();
    }

    // The spans are views into `pieces`, which therefore has to live until the call returns; the
    // vector of spans itself is a temporary.
    static AnyMessage DecodePieces(int32_t protoId, const std::vector<Bytes>& pieces) {
        return XProto::DecodeProto(protoId, std::vector<ByteSpan>(pieces.begin(), pieces.end()));
    }
};

TEST_F(XProtoTest, EveryStartUpIdDecodesToItsResponse) {
    const std::pair<int32_t, std::string_view> responses[] = {
        {2, "Zorlo.Proto.HeartBeatReq"},
        {3, "Zorlo.Proto.HeartBeatResp"},
        {20112, "ZProto.GetWarsPlayBackRes"},
        {20113, "ZProto.GetWarsPlayBackBeginRes"},
        {20114, "ZProto.GetBattleDataRes"},
        {21001, "ZProto.PvpReadyRes"},
        {21002, "ZProto.AllReadyRes"},
        {21013, "ZProto.PvpFrameRes"},
        {21014, "ZProto.PvpEndBoth"},
        {21015, "ZProto.PvpSendSoldiersBoth"},
        {21016, "ZProto.PvpSendSkillBoth"},
        {21017, "ZProto.PvpJudgeStateBoth"},
        {21018, "ZProto.PvpClientTransformBoth"},
        {21020, "ZProto.PvpClientChangeAiSkill"},
    };
    for (const auto& [protoId, className] : responses) {
        // No pieces at all make an empty body, which is a valid message with its fields at their
        // defaults.
        const AnyMessage message = DecodePieces(protoId, {});
        EXPECT_EQ(message.Class().fullName, className);
        EXPECT_EQ(XProto::GetProtoId(message, kMain), protoId);
    }
    // A request may share its id with the response: 21001 stands for PvpReadyReq here and decodes
    // to PvpReadyRes above.
    EXPECT_EQ(XProto::GetProtoId<ZProto::PvpReadyReq>(), 21001);
    EXPECT_EQ(XProto::GetProtoId<ZProto::GetWarsPlayBackReq>(), 20112);
    EXPECT_EQ(XProto::GetProtoId<Proto::LoginReq>(), 0);

    // After clearing, the two lookups differ: an unknown class gives id 0, while an unknown id
    // throws.
    XProto::ClearOnlyFromEngine();
    EXPECT_EQ(XProto::GetProtoId<ZProto::PvpReadyReq>(), 0);
    EXPECT_THROW(XProto::GetParser(3), std::out_of_range);
}

TEST_F(XProtoTest, AClassKeepsItsFirstIdAndAnIdItsLatestParser) {
    // Class A is registered under 7 and then 8, and 8 is then taken over by B. Looking up A gives
    // 7, its first id; decoding 8 gives B, its latest parser.
    XProto::PrepareProto(7, {"ZHotfix.A"}, HandWrittenMessage::Parser("ZHotfix.A"));
    XProto::PrepareProto(8, {"ZHotfix.A"}, HandWrittenMessage::Parser("ZHotfix.A"));
    XProto::PrepareProto(8, {"ZHotfix.B"}, HandWrittenMessage::Parser("ZHotfix.B"));

    const Bytes body = {8, 172, 2};
    const AnyMessage a = XProto::DecodeProto(7, body);
    EXPECT_EQ(XProto::GetProtoId(a, kMain), 7);
    EXPECT_EQ(XProto::GetProtoId(XProto::DecodeProto(8, body), kMain), 8);
    EXPECT_EQ(a.As<HandWrittenMessage>()->number, 300u);
    // Asking for a class the message does not have gives null instead of a wrong cast.
    EXPECT_EQ(a.As<ZProto::PvpFrameRes>(), nullptr);
    EXPECT_EQ(a.Serialize(), body);
}

TEST_F(XProtoTest, JoinsABodysPiecesAndLeavesNothingOfThemBehind) {
    // The cuts fall inside the number 300 (172, then 2), with an empty piece between, and between
    // a tag and its value.
    EXPECT_EQ(DecodePieces(21013, {{8, 172}, {}, {2, 16}, {9}}).Serialize(), Bytes({8, 172, 2, 16, 9}));
    // Shorter than the body before it, so bytes left over from the earlier join would show up
    // here.
    EXPECT_EQ(DecodePieces(21013, {{8}, {1}}).Serialize(), Bytes({8, 1}));
}

TEST_F(XProtoTest, WhatCannotBeDecodedIsLoggedAndDropped) {
    XProto::AddReqProto<Proto::LoginReq>(1001, kMain);
    XProto::PrepareProto(7, {"ZHotfix.A"}, HandWrittenMessage::Parser("ZHotfix.A"));

    // Each frame fails at a different stage, from looking up the id to the check that the parser
    // used up the body.
    const std::pair<int32_t, Bytes> frames[] = {
        {999, {}},               // Never registered.
        {1001, {}},              // Without a parser.
        {3, {8}},                // Ends inside a field.
        {21018, {42, 5, 1, 2}},  // A length runs past the end.
        {7, {8, 1, 255}},        // Not read to its end.
    };
    for (const auto& [protoId, body] : frames) {
        const std::string failed = " failed, protoId:" + std::to_string(protoId);
        // The two overloads log different texts, so the order of these calls fixes the order of
        // the errors expected below.
        EXPECT_FALSE(DecodePieces(protoId, {body}));
        EXPECT_FALSE(XProto::DecodeProto(protoId, body));
        EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("XProto.DecodeProto ReadOnlySequence" + failed),
                                                    HasSubstr("XProto.DecodeProto bytes" + failed)));
    }
}

// A connection's decoder keeps the parser it used last: it must still follow every change of the registry.
TEST_F(XProtoTest, AConnectionsDecoderFollowsTheParserThatAnIdHasNow) {
    XProto::Decoder decoder;
    const Bytes body = {8, 172, 2};
    const ByteSpan pieces[] = {body};
    // Gives "none" for a failed decode, because an empty message has no class to ask for.
    const auto decodedClass = [&](int32_t protoId) {
        const AnyMessage message = decoder.Decode(protoId, pieces);
        return message ? std::string(message.Class().fullName) : "none";
    };
    XProto::PrepareProto(7, {"ZHotfix.A"}, HandWrittenMessage::Parser("ZHotfix.A"));
    // Going from 7 to 21013 and back shows that the kept parser is tied to its id.
    EXPECT_EQ(decodedClass(7), "ZHotfix.A");
    EXPECT_EQ(decodedClass(21013), "ZProto.PvpFrameRes");
    EXPECT_EQ(decodedClass(7), "ZHotfix.A");

    // Id 7 was also the last one decoded, so the decoder still holds A's parser at this point;
    // using it without noticing the change would give A again. The changes below follow the same
    // pattern.
    XProto::PrepareProto(7, {"ZHotfix.B"}, HandWrittenMessage::Parser("ZHotfix.B"));
    EXPECT_EQ(decodedClass(7), "ZHotfix.B");
    XProto::PrepareProto(7, {"ZHotfix.B"}, nullptr);
    EXPECT_EQ(decodedClass(7), "none");
    XProto::PrepareProto(7, {"ZHotfix.A"}, HandWrittenMessage::Parser("ZHotfix.A"));
    EXPECT_EQ(decodedClass(7), "ZHotfix.A");
    XProto::ClearOnlyFromEngine();
    EXPECT_EQ(decodedClass(7), "none");
    // Two errors for the two "none" results: one from the null parser, one after the registry was
    // cleared.
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("ReadOnlySequence failed, protoId:7"),
                                                HasSubstr("ReadOnlySequence failed, protoId:7")));
}

}  // namespace
}  // namespace Zorlo
