/*
 * Checks how a CmdModule remembers what it registered with CmdFace, so that one call can drop all
 * of it without touching the handlers of other modules. Two Owners write into one shared trace,
 * which shows the order of calls across modules; Receive and Raise dispatch and then empty it. A
 * module and CmdFace keep separate records: a handler the module has forgotten can still be
 * called. The hot and singleton modules add a third party, ModuleList, whose Logout ends their
 * registrations.
 */
#include "framework/core/events/GameEventArgs.h"
#include "framework/core/modules/ModuleList.h"
#include "net/CmdModule.h"
#include "net/CmdModule2Hot.h"
#include "net/CmdModuleSingleton.h"
#include "net/proto/Core.pb.h"
#include "support/Fixtures.h"

namespace Zorlo {
namespace {

using testing::ContainsRegex;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr XConnectType kMain = XConnectType::SOCKET_MAIN;
constexpr XConnectType kBattle = XConnectType::SOCKET_CROSS_BATTLE;
constexpr XConnectType kChat = XConnectType::SOCKET_CHAT_SERVER;
constexpr int32_t kHeartBeatReq = 2;
constexpr int32_t kHeartBeatResp = 3;
constexpr int32_t kEvent = 100;

/// Stands for a window or a game module: it writes down which of its handlers were called, under its name.
struct Owner {
    explicit Owner(std::string name) : name(std::move(name)) {}

    void OnHeartBeat(int32_t id, const std::shared_ptr<Proto::HeartBeatResp>& reply) {
        trace->push_back(name + " typed " + std::to_string(id) + " at " + std::to_string(reply->serversec()));
    }
    void OnMessage(int32_t id, const AnyMessage&) { trace->push_back(name + " a " + std::to_string(id)); }
    void OnOther(int32_t id, const AnyMessage&) { trace->push_back(name + " b " + std::to_string(id)); }
    void OnEvent(const EventPtr&) { trace->push_back(name + " a"); }
    void OnOtherEvent(const EventPtr&) { trace->push_back(name + " b"); }

    // Builds a new callback on each call, yet one made later still unregisters one made earlier.
    // Callbacks therefore match by object and method, not by identity.
    ProtoCallback onMessage() { return Bind<&Owner::OnMessage>(*this); }
    ProtoCallback onOther() { return Bind<&Owner::OnOther>(*this); }
    EventListener onEvent() { return Bind<&Owner::OnEvent>(*this); }
    EventListener onOtherEvent() { return Bind<&Owner::OnOtherEvent>(*this); }

    std::string name;
    // Null until the fixture sets it, so no handler may run on an Owner before that.
    Testing::Trace* trace = nullptr;
};

class CmdModuleTest : public Testing::FrameworkTest {
protected:
    CmdModuleTest() {
        XProto::InitZorlProtos();
        // One trace for both owners, or the order between them would be lost.
        m_one.trace = m_two.trace = &m_trace;
    }

    /// A heartbeat reply and a heartbeat, each as handled by the given connection's handlers.
    Testing::Trace Receive(XConnectType connType) {
        CmdFace::DispatchProto({kHeartBeatResp, XProto::DecodeProto(kHeartBeatResp, Bytes{8, 42}), connType});
        CmdFace::DispatchProto({kHeartBeatReq, std::make_shared<Proto::HeartBeatReq>(), connType});
        return std::exchange(m_trace, {});
    }

    Testing::Trace Raise() {
        // Listeners are chosen by the number passed here, kEvent, and not by the id inside the
        // arguments.
        CmdFace::DispathchEvent(kEvent, std::make_shared<GameEventArgs>(ColdEventId::DownloadFail));
        return std::exchange(m_trace, {});
    }

    // Members are destroyed from the last to the first, so the modules go before the owners and
    // the trace that their callbacks use.
    Testing::Trace m_trace;
    Owner m_one{"one"};
    Owner m_two{"two"};
    CmdModule m_module;
    CmdModule m_other;
};

TEST_F(CmdModuleTest, HandlersByClassListenOnTheMainConnection) {
    // The connection given along with a class is not used: both handlers asked for chat, and both
    // listen on the main connection only.
    m_module.RegisterProto(MessageClass::Of<Proto::HeartBeatResp>(), m_one.onMessage(), kChat);
    m_other.RegisterProto<Proto::HeartBeatResp>(Bind<&Owner::OnHeartBeat>(m_two), kChat);
    EXPECT_THAT(Receive(kMain), ElementsAre("two typed 3 at 42", "one a 3"));
    EXPECT_THAT(Receive(kChat), IsEmpty());

    // A class without a command id is logged and not registered, not even under id 0, as the
    // dispatch below shows.
    m_module.RegisterProto(MessageClass{"ZHotfix.NotAMessage"}, m_two.onMessage(), kMain);
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(ContainsRegex("CmdModule.RegisterProto ZHotfix.NotAMessage "
                                                              "is not exists.")));
    CmdFace::DispatchProto({0, std::make_shared<Proto::HeartBeatReq>(), kMain});
    EXPECT_THAT(m_trace, IsEmpty());

    // Unregistering by class also means the main connection, whatever is passed.
    m_module.UnregisterProto(MessageClass::Of<Proto::HeartBeatResp>(), m_one.onMessage(), kChat);
    EXPECT_THAT(Receive(kMain), ElementsAre("two typed 3 at 42"));
}

TEST_F(CmdModuleTest, ARepeatedIdReplacesTheModulesEarlierHandler) {
    m_module.RegisterProto(kHeartBeatResp, m_one.onMessage(), kMain);
    // The module keeps one handler for an id. The repeat is logged, the first handler is removed
    // from the dispatch, and the second takes its place.
    m_module.RegisterProto(kHeartBeatResp, m_one.onOther(), kMain);
    EXPECT_THAT(m_log.TakeErrors(),
                ElementsAre(ContainsRegex("CmdModule.RegisterProto cmdId3 is repeated.")));
    EXPECT_THAT(Receive(kMain), ElementsAre("one b 3"));

    m_module.ClearProtos();
    EXPECT_THAT(Receive(kMain), IsEmpty());
}

TEST_F(CmdModuleTest, ClearingDropsTheModulesOwnHandlersOnEveryConnection) {
    // The id and the connection differ between the two registrations, so clearing has to remember
    // the connection of each.
    m_module.RegisterProto(kHeartBeatResp, m_one.onMessage(), kBattle);
    m_module.RegisterProto(kHeartBeatReq, m_one.onMessage(), kMain);
    m_other.RegisterProto(kHeartBeatResp, m_two.onMessage(), kBattle);
    m_other.RegisterProto(kHeartBeatReq, m_two.onMessage(), kMain);
    EXPECT_THAT(Receive(kBattle), ElementsAre("two a 3", "one a 3"));
    EXPECT_THAT(Receive(kMain), ElementsAre("two a 2", "one a 2"));

    m_module.ClearProtos();
    EXPECT_THAT(Receive(kBattle), ElementsAre("two a 3"));
    EXPECT_THAT(Receive(kMain), ElementsAre("two a 2"));
    // A second clear finds nothing remembered and changes nothing.
    m_module.ClearProtos();
    EXPECT_THAT(Receive(kMain), ElementsAre("two a 2"));
}

TEST_F(CmdModuleTest, RemovingByAnotherCallbackForgetsTheIdAndKeepsTheHandler) {
    m_module.RegisterProto(kHeartBeatResp, m_one.onMessage(), kMain);
    // The module drops the id from its memory although the callback does not match, while CmdFace
    // finds nothing to remove. ClearProtos can then no longer reach the handler, which goes on
    // listening.
    m_module.UnregisterProto(kHeartBeatResp, m_one.onOther(), kMain);
    m_module.ClearProtos();
    EXPECT_THAT(Receive(kMain), ElementsAre("one a 3"));
}

TEST_F(CmdModuleTest, ARepeatedEventStaysUnrememberedAndGoesQuietWithTheModule) {
    // Held by pointer so that the module can be destroyed in the middle of the test.
    auto module = std::make_unique<CmdModule>();
    module->RegisterEvent(kEvent, m_one.onEvent());
    // Hot and ordinary events share their numbers. Unlike a repeated message id, the repeat is
    // registered beside the first listener, but the module logs it and does not remember it.
    module->RegisterHotEvent(kEvent, m_one.onOtherEvent());
    m_other.RegisterEvent(kEvent, m_two.onEvent());
    EXPECT_THAT(m_log.TakeErrors(),
                ElementsAre(ContainsRegex("CmdModule.RegisterEvent<TArg>:repeat key = 100")));
    EXPECT_THAT(Raise(), ElementsAre("two a", "one b", "one a"));

    // Only the remembered listener goes. The repeat stays until the module itself is destroyed.
    module->ClearEvents();
    EXPECT_THAT(Raise(), ElementsAre("two a", "one b"));
    module.reset();
    EXPECT_THAT(Raise(), ElementsAre("two a"));

    m_other.DispatchEvent(kEvent, std::make_shared<GameEventArgs>(ColdEventId::DownloadFail));
    EXPECT_THAT(std::exchange(m_trace, {}), ElementsAre("two a"));
    m_other.UnregisterEvent(kEvent, m_two.onEvent());
    EXPECT_THAT(Raise(), IsEmpty());
}

/// A game module of the hot-update layer, in miniature: it listens while logged in.
class HotModule final : public CmdModule2Hot {
public:
    explicit HotModule(Owner& owner) {
        RegisterProto(kHeartBeatResp, owner.onMessage(), kMain);
        RegisterEvent(kEvent, owner.onEvent());
        // The list is given this object and not a copy, so the module must still be alive when
        // Logout runs.
        ModuleList::Instance().Add(*this);
    }
    // A hot module drops its own registrations here; TownModule below only counts, and loses its
    // registrations together with its instance.
    void OnLogout() override {
        ClearProtos();
        ClearEvents();
    }
    bool KillInstance() override { return true; }
    void OnBackstage() override {}
};

/// Counts in statics, since a logout drops the instance.
class TownModule final : public CmdModuleSingleton<TownModule> {
public:
    TownModule() { ++made; }
    void OnLogout() override { ++logouts; }
    // The counts carry over from one test to the next, so a test has to compare them with values
    // read beforehand.
    static inline int made = 0;
    static inline int logouts = 0;
};

TEST_F(CmdModuleTest, ALogoutDropsTheRegistrationsOfHotAndSingletonModules) {
    HotModule hot(m_one);
    TownModule& town = TownModule::instance();
    town.RegisterProto(kHeartBeatResp, m_two.onMessage(), kMain);
    town.RegisterEvent(kEvent, m_two.onEvent());
    EXPECT_THAT(Receive(kMain), ElementsAre("two a 3", "one a 3"));
    EXPECT_THAT(Raise(), ElementsAre("two a", "one a"));
    const int made = TownModule::made;
    const int logouts = TownModule::logouts;

    // The instance behind town is dropped here, so the reference must not be used afterwards.
    ModuleList::Instance().Logout();
    EXPECT_EQ(TownModule::logouts, logouts + 1);
    EXPECT_THAT(Receive(kMain), IsEmpty());
    EXPECT_THAT(Raise(), IsEmpty());
    // The next use makes a new instance, hence one more construction.
    TownModule::instance();
    EXPECT_EQ(TownModule::made, made + 1);
}

TEST_F(CmdModuleTest, TheSingletonRemembersFromItsFirstUseAndRefusesARepeat) {
    TownModule& town = TownModule::instance();
    // Here the unknown class is accepted without a log entry and remembered under id 0. That is
    // why the next line, with a plain 0, counts as a repeat and throws.
    town.RegisterProto(MessageClass{"ZHotfix.NotAMessage"}, m_one.onMessage(), kMain);
    EXPECT_THROW(town.RegisterProto(0, m_one.onOther(), kMain), std::invalid_argument);
    town.RegisterEvent(kEvent, m_one.onEvent());
    // The exception reports the repeat but does not undo it: the second listener is already
    // registered, as the calls below show.
    EXPECT_THROW(town.RegisterHotEvent(kEvent, m_one.onOtherEvent()), std::invalid_argument);
    EXPECT_THAT(m_log.TakeErrors(), IsEmpty());

    CmdFace::DispatchProto({0, std::make_shared<Proto::HeartBeatReq>(), kMain});
    // Raise returns the whole trace, so the two message calls come first and the two event calls
    // after them, each pair with the latest registration in front.
    EXPECT_THAT(Raise(), ElementsAre("one b 0", "one a 0", "one b", "one a"));
    // Removes what the singleton remembers. The refused repeats were never remembered, so they are
    // still called afterwards.
    EXPECT_TRUE(town.KillInstance());
    EXPECT_THAT(Raise(), ElementsAre("one b"));
    CmdFace::DispatchProto({0, std::make_shared<Proto::HeartBeatReq>(), kMain});
    EXPECT_THAT(m_trace, ElementsAre("one b 0"));
}

}  // namespace
}  // namespace Zorlo
