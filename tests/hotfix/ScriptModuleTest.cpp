/*
 * Checks that a script module built on CmdModule2Hot keeps track of the handlers registered
 * through it and removes those alone. The script registers events by number and messages by class
 * name, C++ dispatches the messages by number, and Trace shows who heard them.
 */
#include <gmock/gmock.h>

#include "hotfix/HotfixFixture.h"
#include "net/CmdFace.h"
#include "net/XProto.h"
#include "net/proto/Battle.pb.h"
#include "net/proto/Core.pb.h"

namespace Zorlo {
namespace {

using namespace testing;

// A game module of the layer and a bystander that listens to the same ids directly.
constexpr std::string_view kLayer = R"lua(
Trace = {}
local function note(text) Trace[#Trace + 1] = tostring(text) end
local M = class("ZHotfix.Module", CmdModule2Hot)

function M.Register()
    local module = M.New()
    Module = module
    module:RegisterEvent(4301, function(arg) note("typed " .. tostring(arg)) end)
    module:RegisterHotEvent(4302, function(arg) note("hot " .. tostring(arg)) end)
    module:RegisterProto("Zorlo.Proto.HeartBeatResp", function(id) note("class " .. id) end,
        XConnectType.SOCKET_CHAT_SERVER)
    CmdFace.RegisterEvent(4301, function(arg) note("bystander " .. tostring(arg)) end)
end
function M.Dispatch()
    Module:DispatchEvent(4301, 5)
    Module:DispatchEvent(4302)
end
function M.Clear()
    Module:ClearEvents()
    Module:ClearProtos()
end
function M.UnregisterOne()
    local module = M.New()
    local listener = function() note("heard") end
    module:RegisterEvent(4303, listener)
    module:UnregisterEvent(4303, listener)
    module:DispatchEvent(4303, "x")
    local byClass = function(id) note("by class " .. id) end
    module:RegisterProto("ZProto.PvpFrameRes", byClass, XConnectType.SOCKET_MAIN)
    module:UnregisterProto("ZProto.PvpFrameRes", byClass, XConnectType.SOCKET_MAIN)
end
)lua";

class ScriptModuleTest : public Testing::HotfixTest {
protected:
    ScriptModuleTest() {
        // The script names message classes while dispatch uses ids, such as 3 for HeartBeatResp,
        // so the protocols are set up before any script registers a handler.
        XProto::InitOldProtos();
        XProto::InitZorlProtos();
        Load(kLayer);
    }

    void Call(std::string_view method) { m_impl.Invoke("ZHotfix.Module", method, {}, {}); }
};

TEST_F(ScriptModuleTest, ClearingAScriptModuleDropsItsOwnHandlersOnly) {
    Call("Register");
    Call("Dispatch");
    // The script registered for SOCKET_CHAT_SERVER, yet its handler is expected to hear this
    // message from SOCKET_MAIN.
    CmdFace::DispatchProto(
        CmdNetMsg(3, std::make_shared<Zorlo::Proto::HeartBeatResp>(), XConnectType::SOCKET_MAIN));
    // The bystander registered last but is heard first. The hot event was sent without an
    // argument, hence nil.
    EXPECT_THAT(Trace(), ElementsAre("bystander 5", "typed 5", "hot nil", "class 3"));

    Call("Clear");
    Call("Dispatch");
    CmdFace::DispatchProto(
        CmdNetMsg(3, std::make_shared<Zorlo::Proto::HeartBeatResp>(), XConnectType::SOCKET_MAIN));
    // The bystander registered with CmdFace directly, so clearing the module does not touch it.
    EXPECT_THAT(Trace(), ElementsAre("bystander 5"));
}

TEST_F(ScriptModuleTest, AModuleRemovesOneHandlerByItsCallbackOrClass) {
    Call("UnregisterOne");
    // The id 21013 belongs to PvpFrameRes, so the handler would note a line here had it not been
    // removed by class and callback.
    CmdFace::DispatchProto(
        CmdNetMsg(21013, std::make_shared<ZProto::PvpFrameRes>(), XConnectType::SOCKET_MAIN));
    EXPECT_THAT(Trace(), IsEmpty());
}

}  // namespace
}  // namespace Zorlo
