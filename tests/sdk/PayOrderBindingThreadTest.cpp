/*
 * Sends a pay order from a Lua script through ColdDKMgr to a sample order server on the loopback
 * address, and checks what comes back to the script. The fixture starts the server, stores a login
 * result and loads a Lua function that builds the order and notes the answer in Trace. Buy calls
 * that function, and RunUntilTraced steps frames until the note appears. Further tests compare the
 * Lua-side signature with the server's and remove the interpreter while an order is pending.
 */
#include <httplib.h>

#include <thread>

#include "hotfix/HotfixFixture.h"
#include "sdk/ColdDKMgr.h"
#include "server/PayOrders.h"
#include "server/ResourceServer.h"

namespace Zorlo {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

constexpr std::string_view kKey = "9f2c1e77b0d4";

/// The sample's order server, whose address and key the hot-update layer hands to the request.
class PayOrderBindingThreadTest : public Testing::HotfixTest {
protected:
    PayOrderBindingThreadTest()
        : m_orders(std::string(kKey)),
          m_server(m_resources.Path(), 0, [this](httplib::Server& server) { m_orders.AddTo(server); }) {
        SDKLoginResult login;
        login.userID = "1001";
        login.token = "secret-token";
        // The order is sent in the name of this login. Its token is a recognisable text, so that a
        // test can search the log for it.
        ColdDKMgr::instance().SetLoginResult(login);
        Load(R"(
Trace = {}
function Buy(url, key, roleName)
    local order = SDKPayParams.New()
    order.productId = "gem.60"
    order.productName = "60 Gems"
    order.productDesc = ""
    order.price = 600
    order.roleId = "r7"
    order.roleName = roleName
    order.serverId = "s1"
    order.serverName = "One"
    order.extension = ""
    Order = order
    local sdk = ColdDKMgr.Instance()
    sdk:ReqOrder(url, key, order, function(answered)
        Trace[#Trace + 1] = tostring(answered == Order) .. " " .. answered.orderID .. " " .. answered.extension
    end)
end
)");
    }

    /// Buys with the given role name from the server above.
    void Buy(std::string_view roleName) {
        Run("Buy('http://127.0.0.1:" + std::to_string(m_server.Port()) +
            std::string(SampleServer::PayOrders::kPath) + "', '" + std::string(kKey) + "', '" +
            std::string(roleName) + "')");
    }

    /// Steps frames until the layer has traced something or the server has answered twice as often.
    std::vector<std::string> RunUntilTraced() {
        // The pause leaves real time for the transfer, which frames alone would not. After 300
        // frames, at least 600 ms, the result is empty and the caller's matcher fails.
        for (int frame = 0; frame < 300; ++frame) {
            StepFrames();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            if (std::vector<std::string> trace = Trace(); !trace.empty())
                return trace;
        }
        return {};
    }

    Testing::TempFolder m_resources;
    // The server's set-up lambda reaches this member through the fixture, so it has to be declared
    // before m_server, to be built first and destroyed last.
    SampleServer::PayOrders m_orders;
    SampleServer::ResourceServer m_server;
};

TEST_F(PayOrderBindingThreadTest, TheLayersOrderComesBackWithItsNumber) {
    // A role name with Chinese text and an emoji beyond the basic plane.
    Buy("\\u{9F99}\\u{738B} \\u{1F409}");

    // The leading "true" says that the callback received the very order object that the script had
    // created, not a copy.
    EXPECT_THAT(RunUntilTraced(), ElementsAre(R"(true SO000001 {"productID":"gem.60","money":"600"})"));
    EXPECT_THAT(m_log.TakeOthers(),
                Each(Not(AnyOf(HasSubstr(std::string(kKey)), HasSubstr("secret-token")))));
}

TEST_F(PayOrderBindingThreadTest, TheSignatureIsTheOneThatTheServerComputes) {
    Run(R"(
local order = SDKPayParams.New()
order.productId = "p"; order.productName = "n"; order.productDesc = ""; order.price = 1
order.roleId = "r"; order.roleName = "a b"; order.serverId = "s"; order.serverName = "t"; order.extension = ""
Trace[1] = ColdDKMgr.Instance():generateSign("u", order, "k")
)");
    // These are the same values under the names of the form: price is "money" and roleId is
    // "roleID". The map sorts by key, so the order written here does not matter to the signature.
    const std::multimap<std::string, std::string> form{
        {"userID", "u"}, {"productID", "p"},  {"productName", "n"}, {"productDesc", ""}, {"money", "1"},
        {"roleID", "r"}, {"roleName", "a b"}, {"serverID", "s"},    {"serverName", "t"}, {"extension", ""}};
    EXPECT_THAT(Trace(), ElementsAre(*SampleServer::PayOrders::Signature(form, "k")));
}

TEST_F(PayOrderBindingThreadTest, AnOrderPendingWhileTheLayerIsReloadedAnswersNobody) {
    Buy("Ann");
    // The interpreter goes, as a reload takes it, before the answer is read.
    m_impl.Destroy();
    // With the interpreter gone there is no trace to wait for, so a fixed number of frames has to
    // give the answer time to arrive.
    for (int frame = 0; frame < 100; ++frame) {
        StepFrames();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const std::vector<std::string> lines = m_log.TakeOthers();
    // This line proves that the answer did come in after the interpreter had gone. Without it, the
    // absence of errors would show nothing.
    EXPECT_THAT(lines, testing::Contains(HasSubstr("req order success:{\"state\":1")));
    EXPECT_THAT(m_log.TakeErrors(), IsEmpty());
}

}  // namespace
}  // namespace Zorlo
