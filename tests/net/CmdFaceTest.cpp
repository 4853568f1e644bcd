/*
 * Sends messages and events to registered handlers and checks who is called, in what order and for
 * which connection. The handlers of Module write each call into a trace; a test registers them,
 * dispatches, then takes the trace, which empties it for the next step. Messages find their
 * handlers by connection and command id, events by number alone, and the handler registered last
 * is called first. CmdFace, XProto and ColdEvent work on the same registrations, so what one adds
 * another can reach or remove.
 */
#include "framework/core/events/ColdEvent.h"
#include "framework/core/events/GameEventArgs.h"
#include "net/CmdFace.h"
#include "net/HandWrittenMessage.h"
#include "net/XProto.h"
#include "net/proto/Core.pb.h"
#include "support/Fixtures.h"

namespace Zorlo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr XConnectType kMain = XConnectType::SOCKET_MAIN;
constexpr XConnectType kChat = XConnectType::SOCKET_CHAT_SERVER;
constexpr int32_t kHeartBeatResp = 3;

// Records calls as text, so that one comparison covers which handlers ran, in what order and with
// what content. An event sent without arguments arrives as null and is written as "none".
struct Module {
    void OnHeartBeat(int32_t id, const std::shared_ptr<Proto::HeartBeatResp>& reply) {
        trace.push_back(std::to_string(id) + " at " + std::to_string(reply->serversec()));
    }
    void OnMessage(int32_t, const AnyMessage& message) { trace.emplace_back(message.Class().fullName); }
    void OnText(const EventPtr& evt) { trace.push_back(evt ? Unbox<std::string>(evt->data()) : "none"); }

    // Leaves the trace empty, so each check sees only the calls made since the last one.
    Testing::Trace Take() { return std::exchange(trace, {}); }

    Testing::Trace trace;
};

// The callbacks are bound to m_module and kept as members, since the same callback is needed again
// to unregister. m_module has to be declared before them.
class CmdFaceTest : public Testing::FrameworkTest {
protected:
    CmdFaceTest() { XProto::InitZorlProtos(); }

    Testing::Trace ReceiveHeartBeat(XConnectType connType) {
        // The bytes are a protobuf field: 8 is the tag of field 1 as a varint, and 42 is its
        // value, read back through serversec().
        CmdFace::DispatchProto({kHeartBeatResp, XProto::DecodeProto(kHeartBeatResp, Bytes{8, 42}), connType});
        return m_module.Take();
    }

    Module m_module;
    const ProtoCallbackOf<Proto::HeartBeatResp> m_onHeartBeat = Bind<&Module::OnHeartBeat>(m_module);
    const ProtoCallback m_onMessage = Bind<&Module::OnMessage>(m_module);
    const EventListener m_onText = Bind<&Module::OnText>(m_module);
};

TEST_F(CmdFaceTest, AMessageReachesTheHandlersOfItsConnection) {
    XProto::Register(m_onHeartBeat, kMain);
    // The returned handler carries the key by which it is unregistered below; the typed one is
    // removed by its callback instead.
    const CmdHandlerPtr untyped =
        CmdFace::RegisterProto(MessageClass::Of<Proto::HeartBeatResp>(), m_onMessage, kMain);
    EXPECT_THAT(ReceiveHeartBeat(kMain), ElementsAre("Zorlo.Proto.HeartBeatResp", "3 at 42"));
    EXPECT_THAT(ReceiveHeartBeat(kChat), IsEmpty());

    // Removing the callback from another connection leaves the one on the main connection in
    // place.
    XProto::Unregister(m_onHeartBeat, kChat);
    CmdFace::UnregisterProto(kHeartBeatResp, untyped->handlerKey(), kMain);
    EXPECT_THAT(ReceiveHeartBeat(kMain), ElementsAre("3 at 42"));
    XProto::Unregister(m_onHeartBeat, kMain);
    EXPECT_THAT(ReceiveHeartBeat(kMain), IsEmpty());

    // SOCKET_SIZE is not a connection that can be dispatched to, and is refused with an exception.
    EXPECT_THROW(ReceiveHeartBeat(XConnectType::SOCKET_SIZE), std::out_of_range);
}

TEST_F(CmdFaceTest, AHandlerOfAnotherClassFailsAlone) {
    CmdFace::RegisterProto(kHeartBeatResp, m_onMessage, kMain);
    // Registered last and so called first: the typed handler fails before the untyped one has had
    // its turn, which shows that a failure does not end the dispatch.
    XProto::Register(m_onHeartBeat, kMain);

    const auto castFailure = testing::ContainsRegex("Module,.*OnHeartBeat ,cmd:3.*CastError");
    CmdFace::DispatchProto(
        {kHeartBeatResp, std::make_shared<Testing::HandWrittenMessage>("ZHotfix.A"), kMain});
    EXPECT_THAT(m_module.Take(), ElementsAre("ZHotfix.A"));
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(castFailure));

    // A generated message of another generated class.
    CmdFace::DispatchProto({kHeartBeatResp, std::make_shared<Proto::HeartBeatReq>(), kMain});
    EXPECT_THAT(m_module.Take(), ElementsAre("Zorlo.Proto.HeartBeatReq"));
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(castFailure));
}

// The oldest handler, which is called last, is given the dispatch's own reference: each sees the one message,
// and what they keep is all that holds it afterwards. Typed for another class, it fails alone.
TEST_F(CmdFaceTest, EveryHandlerSeesTheOneMessageAndWhatTheyKeepHoldsIt) {
    // Declared before the callbacks that hold a reference to it.
    std::vector<std::shared_ptr<Proto::HeartBeatResp>> kept;
    const ProtoCallbackOf<Proto::HeartBeatResp> keep =
        [&kept](int32_t, const std::shared_ptr<Proto::HeartBeatResp>& reply) { kept.push_back(reply); };
    XProto::Register(keep, kMain);
    XProto::Register(m_onHeartBeat, kMain);
    const ProtoCallbackOf<Proto::HeartBeatResp> keepToo =
        [&kept](int32_t, const std::shared_ptr<Proto::HeartBeatResp>& reply) { kept.push_back(reply); };
    XProto::Register(keepToo, kMain);

    // Only the middle handler writes to the trace; the other two just keep the message.
    EXPECT_THAT(ReceiveHeartBeat(kMain), ElementsAre("3 at 42"));
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0], kept[1]);
    EXPECT_EQ(kept[0]->serversec(), 42);
    // One reference for each entry in kept. A third would mean that the dispatch, or a handler's
    // converted copy, still held the message.
    EXPECT_EQ(kept[0].use_count(), 2);

    CmdFace::RegisterProto(kHeartBeatResp, m_onMessage, kMain);
    CmdFace::DispatchProto({kHeartBeatResp, std::make_shared<Proto::HeartBeatReq>(), kMain});
    EXPECT_THAT(m_module.Take(), ElementsAre("Zorlo.Proto.HeartBeatReq"));
    // The untyped handler accepts the other class, and each of the three typed ones logs its own
    // error.
    EXPECT_THAT(m_log.TakeErrors(), testing::SizeIs(3)) << "The three handlers of replies";
}

TEST_F(CmdFaceTest, SharesItsEventChannelWithTheEventBus) {
    const auto version = std::make_shared<GameEventArgs>(ColdEventId::SetVersionText, std::string("V.1"));
    // Each registration goes through one class and is then triggered through the other; the number
    // 13 reaches the listener of SetVersionText.
    ColdEvent::RegisterEvent(ColdEventId::SetVersionText, m_onText);
    CmdFace::RegisterEvent(ColdEventId::DownloadFail, m_onText);

    CmdFace::DispathchEvent(13, version);
    ColdEvent::SendEvent(ColdEventId::DownloadFail);
    EXPECT_THAT(m_module.Take(), ElementsAre("V.1", "none"));

    CmdFace::UnregisterEvent(ColdEventId::SetVersionText, m_onText);
    ColdEvent::UnregisterEvent(ColdEventId::DownloadFail, m_onText);
    ColdEvent::SendEvent(ColdEventId::SetVersionText, version);
    CmdFace::DispathchEvent(15);
    EXPECT_THAT(m_module.Take(), IsEmpty());
}

TEST_F(CmdFaceTest, ALogoutForgetsHandlersButNeverReusesTheirKeys) {
    const CmdHandlerPtr onEvent = ColdEvent::RegisterEvent(ColdEventId::DownloadFail, m_onText);
    const CmdHandlerPtr onChat = CmdFace::RegisterProto(kHeartBeatResp, m_onHeartBeat, kChat);
    CmdFace::ClearOnlyFromEngine();
    // Clearing also empties the callbacks inside handlers that somebody still holds, so a kept
    // pointer cannot call into a module that has gone.
    EXPECT_FALSE(onEvent->onMsg() || onChat->onMsg());

    const CmdHandlerPtr again = CmdFace::RegisterEvent(15, m_onText);
    // Events and messages draw their keys from one counter, and clearing does not set it back.
    EXPECT_THAT((std::vector{onEvent->handlerKey(), onChat->handlerKey(), again->handlerKey()}),
                ElementsAre(0, 1, 2));
    // The old key no longer matches anything. Had it been given out again, this call would have
    // removed the new listener.
    CmdFace::UnregisterEvent(15, onEvent->handlerKey());
    CmdFace::DispathchEvent(15);
    // The chat handler was cleared, so the heartbeat adds nothing; "none" comes from the event
    // dispatched just before.
    EXPECT_THAT(ReceiveHeartBeat(kChat), ElementsAre("none"));
}

}  // namespace
}  // namespace Zorlo
