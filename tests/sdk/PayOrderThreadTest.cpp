/*
 * Runs PayOrder requests against local HTTP servers and checks the form that is sent, the answers
 * that are accepted, the log lines and the callbacks. The requests are tasks that advance with
 * frames, so the fixture's helpers step frames with short real pauses until a condition holds.
 * SampleOrderServer verifies signatures as the sample server does, while LoopbackServer gives
 * fixed answers, records the requests and can hold its answers back. A successful answer is
 * written into the caller's own record, which is then handed to the callback, so tests look at
 * both m_calledBack and the order.
 */
#include <httplib.h>

#include <map>
#include <mutex>
#include <thread>

#include "assets/update/LoopbackServer.h"
#include "engine/platform/Clock.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/facades/XBehaviour.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/facades/XObject.h"
#include "sdk/PayOrder.h"
#include "server/PayOrders.h"
#include "server/ResourceServer.h"
#include "support/Fixtures.h"

namespace Zorlo {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

constexpr std::string_view kKey = "a1b2c3d4-key";
// A character of four UTF-8 bytes. Code that passes through UTF-16 has to use a surrogate pair for
// it, which simpler text would not exercise.
constexpr std::string_view kDragon = "\xF0\x9F\x90\x89";
const std::string kRoleName = "\xE9\xBE\x99\xE7\x8E\x8B " + std::string(kDragon);  // 龙王 and a dragon.

// Builds a new record on each call, so that a test can change or compare one without touching
// another.
std::shared_ptr<SDKPayParams> Order() {
    auto order = std::make_shared<SDKPayParams>();
    order->productId = "gem.60";
    order->productName = "60 Gems & more";
    // Empty but set. An unset text would end the request with an error before anything is sent.
    order->productDesc = "";
    order->price = 600;
    order->roleId = "r7";
    order->roleName = kRoleName;
    order->serverId = "s1";
    order->serverName = "One";
    order->extension = "";
    // A marker that lets the tests tell an order number that was left alone from one that was
    // overwritten.
    order->orderID = "old order";
    return order;
}

class PayOrderThreadTest : public Testing::FrameworkTest {
protected:
    PayOrderThreadTest() { m_login.userID = "u42"; }

    PayOrder::Callback Record() {
        // The list keeps a reference to each record that it receives, which counts in any
        // use_count check on an order. The callback points at the fixture, so it must not run
        // after the test has ended.
        return [this](std::shared_ptr<SDKPayParams> record) { m_calledBack.push_back(std::move(record)); };
    }

    /// Runs the request as a task until it ends; false when it has not ended after many frames.
    bool Send(const std::string& url, std::shared_ptr<SDKPayParams> order,
              std::optional<SDKLoginResult> login, std::string key = std::string(kKey)) {
        // Shared rather than local, because the task may still be alive, and may still set it,
        // after RunUntil has given up and Send has returned.
        auto ended = std::make_shared<bool>(false);
        // The lambda captures nothing and takes its values as parameters, because a coroutine
        // copies its parameters into its own frame. Captures would stay in the lambda object,
        // which is gone when Send returns.
        const auto watch = [](Task task, std::shared_ptr<bool> done) -> Task {
            co_yield task;
            *done = true;
        };
        XInterface::StartTask(watch(
            PayOrder::Request(url, std::move(key), std::move(order), Record(), std::move(login)), ended));
        // True means only that the request has ended. It may have been refused or have failed, so
        // the callers check callbacks and log as well.
        return RunUntil([&] { return *ended; });
    }

    template <class Predicate>
    static bool RunUntil(Predicate done) {
        // Gives up after 3000 frames, at least three seconds. The condition is evaluated before
        // each frame and once more at the end, so success in the last frame still counts, and a
        // condition with side effects runs that one time more.
        for (int frame = 0; frame < 3000 && !done(); ++frame) {
            StepFrames();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    /// The messages of the log lines since the last call, without their channel and time, with the check
    /// that the key is in none.
    std::vector<std::string> Lines() {
        // Takes the lines out of the log, so a second call in the same test returns only what was
        // written in between.
        std::vector<std::string> lines = m_log.TakeOthers();
        EXPECT_THAT(lines, Each(Not(HasSubstr(std::string(kKey)))));
        // Cuts through the first "] ": a line "[x] req order" would become "req order".
        for (std::string& line : lines)
            line = line.substr(line.find("] ") + 2);
        return lines;
    }

    SDKLoginResult m_login;
    std::vector<std::shared_ptr<SDKPayParams>> m_calledBack;
    Testing::TempFolder m_resources;
};

/// The sample's order server, on the port of its resource server.
class SampleOrderServer {
public:
    explicit SampleOrderServer(const Testing::TempFolder& folder, std::string key = std::string(kKey))
        : m_orders(std::move(key)),
          m_server(folder.Path(), 0, [this](httplib::Server& server) { m_orders.AddTo(server); }) {}

    std::string Url() const {
        // The server is started with port 0, which lets the system choose a free one, so the
        // address can be built only once the server exists.
        return "http://127.0.0.1:" + std::to_string(m_server.Port()) + SampleServer::PayOrders::kPath;
    }

private:
    // Used by the server's set-up lambda through this object, so it must be built before m_server
    // and outlive it. For the same reason the object has to stay where it was constructed.
    SampleServer::PayOrders m_orders;
    SampleServer::ResourceServer m_server;
};

TEST_F(PayOrderThreadTest, TheSampleServerAcceptsAnOrderWithChineseTextAndAnEmoji) {
    const SampleOrderServer server(m_resources);
    const auto order = Order();

    ASSERT_TRUE(Send(server.Url(), order, m_login));

    // The server has checked the signature over what it received, in its own way, and given a number.
    ASSERT_EQ(m_calledBack.size(), 1u);
    EXPECT_EQ(m_calledBack[0], order);  // The very record.
    EXPECT_EQ(order->orderID, "SO000001");
    EXPECT_EQ(order->extension, R"({"productID":"gem.60","money":"600"})");
    // The name was escaped for the form only. The caller's record keeps its original bytes.
    EXPECT_EQ(order->roleName, kRoleName);
    const std::vector<std::string> lines = Lines();
    EXPECT_THAT(lines, Contains("req order url is " + server.Url()));
    EXPECT_THAT(lines, Contains(HasSubstr("req order success:{\"state\":1")));
}

TEST_F(PayOrderThreadTest, AWrongKeyIsRefusedAndCallsNothingBack) {
    const SampleOrderServer server(m_resources);
    const auto order = Order();

    ASSERT_TRUE(Send(server.Url(), order, m_login, "another key"));

    EXPECT_THAT(m_calledBack, IsEmpty());
    EXPECT_EQ(order->orderID, "old order");
    EXPECT_EQ(order->extension, "");
    // "req order success" speaks of the transfer alone: the server's refusal, with state 0, is
    // logged under it too. Whether the order was accepted shows in the callback and in the record.
    EXPECT_THAT(Lines(), Contains(R"(req order success:{"state":0,"data":{"reason":"bad signature"}})"));
}

TEST_F(PayOrderThreadTest, SendsTheFormFieldsInOrderAndNothingElse) {
    Testing::LoopbackServer server;
    std::mutex lock;  // The server's thread writes, the test's reads.
    std::multimap<std::string, std::string> received;
    // The empty object has no state, so nothing is called back. The test is interested in the
    // request alone.
    server.Post("/order", [&](const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard guard(lock);
        received = {request.params.begin(), request.params.end()};
        response.set_content("{}", "application/json");
    });
    server.Start();

    ASSERT_TRUE(Send(server.Url("/order"), Order(), m_login));

    const auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].contentType, "application/x-www-form-urlencoded");
    // Computed from a second, equal record, which works because the signature depends only on the
    // values passed in.
    const std::string sign = PayOrder::GenerateSign("u42", *Order(), kKey);
    // The body, escaped the standard way; the empty description is an empty field.
    EXPECT_EQ(
        seen[0].body,
        "userID=u42&productID=gem.60&productName=60%20Gems%20%26%20more&productDesc=&money=600&roleID=r7&"
        "roleName=%E9%BE%99%E7%8E%8B%20%F0%9F%90%89&serverID=s1&serverName=One&extension=&signType=md5&"
        "sign=" +
            sign);
    // The server reads back the role name that was ordered.
    const std::lock_guard guard(lock);
    EXPECT_EQ(received.find("roleName")->second, kRoleName);
}

TEST_F(PayOrderThreadTest, OnlyAnAcceptingAnswerWithDataCallsBack) {
    // An answer is accepted when its state is 1, as a number or as text, and its data is an
    // object. Numbers in the data become text, and a nested extension is written back as compact
    // JSON with its keys in their order. A missing orderID keeps the record's old one. True and
    // 1.5 do not count as 1, and a missing state, a list or text that is not JSON is refused
    // without an error.
    const struct {
        std::string answer;
        bool callsBack;
        std::string orderID;
        std::string extension;
    } cases[] = {
        {R"({"state":"1","data":{"orderID":"A1","extension":{"b":2,"a":[1]}}})", true, "A1",
         R"({"b":2,"a":[1]})"},
        {R"({"state":1,"data":{"orderID":77,"extension":5}})", true, "77", "5"},
        {R"({"state":1,"data":{"extension":"ext"}})", true, "old order", "ext"},
        {R"({"state":1,"data":{"orderID":"A2"}})", true, "A2", ""},
        {R"({"state":"0","data":{"orderID":"B"}})", false, "old order", ""},
        {R"({"state":true,"data":{"orderID":"B"}})", false, "old order", ""},
        {R"({"state":1.5,"data":{"orderID":"B"}})", false, "old order", ""},
        {R"({"data":{"orderID":"B"}})", false, "old order", ""},
        {R"({"state":1})", false, "old order", ""},
        {R"({"state":1,"data":"B"})", false, "old order", ""},
        {R"([{"state":1,"data":{"orderID":"B"}}])", false, "old order", ""},
        {"<html>rubbish</html>", false, "old order", ""},
        {"", false, "old order", ""},
    };
    for (const auto& [answer, callsBack, orderID, extension] : cases) {
        Testing::LoopbackServer server;
        // The handler refers to the answer in the table, which outlives this turn's server.
        server.Post("/order", [&answer](const httplib::Request&, httplib::Response& response) {
            response.set_content(answer, "application/json");
        });
        server.Start();
        const auto order = Order();
        // The fixture lives through the whole loop, so the previous case's record would otherwise
        // be counted again.
        m_calledBack.clear();

        ASSERT_TRUE(Send(server.Url("/order"), order, m_login)) << answer;

        EXPECT_EQ(m_calledBack.size(), callsBack ? 1u : 0u) << answer;
        EXPECT_EQ(order->orderID, orderID) << answer;
        EXPECT_EQ(order->extension, extension) << answer;
        // The answer is logged as it was received, even when it is empty or is not JSON.
        EXPECT_THAT(Lines(), Contains("req order success:" + answer)) << answer;
    }
}

TEST_F(PayOrderThreadTest, AFailedTransferIsLoggedAndCallsNothingBack) {
    Testing::LoopbackServer server;
    server.Post("/order", [](const httplib::Request&, httplib::Response& response) {
        response.status = 500;
        // The body alone would be accepted, having state 1 and a data object, so it must be the
        // status of 500 that prevents the callback.
        response.set_content(R"({"state":1,"data":{}})", "application/json");
    });
    server.Start();

    ASSERT_TRUE(Send(server.Url("/order"), Order(), m_login));
    // Nobody listens on the port after the server's.
    ASSERT_TRUE(Send("http://127.0.0.1:1/order", Order(), m_login));

    EXPECT_THAT(m_calledBack, IsEmpty());
    const std::vector<std::string> lines = Lines();
    EXPECT_EQ(std::ranges::count_if(lines,
                                    [](const std::string& line) {
                                        // The prefix is 16 characters long, so a longer line is
                                        // one that also gives a reason.
                                        return line.starts_with("req order error:") && line.size() > 16;
                                    }),
              2);
    EXPECT_THAT(lines, Not(Contains(HasSubstr("req order success"))));
}

TEST_F(PayOrderThreadTest, AnUnansweredOrderTimesOut) {
    Testing::LoopbackServer server;
    server.Post("/order", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"state":1,"data":{}})", "application/json");
    });
    server.Start();
    // The server has an accepting answer ready but keeps it back, so only the time limit can end
    // the request.
    server.Hold();

    // The same watching as in Send, written out here because Send's own wait does not move the
    // game's clock.
    auto ended = std::make_shared<bool>(false);
    const auto watch = [](Task task, std::shared_ptr<bool> done) -> Task {
        co_yield task;
        *done = true;
    };
    XInterface::StartTask(
        watch(PayOrder::Request(server.Url("/order"), std::string(kKey), Order(), Record(), m_login), ended));
    // The game's clock runs on faster than real time.
    ASSERT_TRUE(RunUntil([&] {
        // Each check adds half a second of game time, so the limit of 15000 ms is reached after
        // about 30 frames, well within RunUntil's 3000.
        Clock().Advance(std::chrono::milliseconds(500));
        return *ended;
    }));
    // Lets the held answer go before the server is destroyed at the end of the test.
    server.Release();

    EXPECT_THAT(m_calledBack, IsEmpty());
    EXPECT_THAT(Lines(), Contains("req order error:No answer for 15000 ms"));
}

TEST_F(PayOrderThreadTest, NothingIsSentWithoutALoginOrWithAnUnsetText) {
    Testing::LoopbackServer server;
    server.Post("/order", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"state":1,"data":{}})", "application/json");
    });
    server.Start();

    // A missing login is an ordinary end with a log line and no error, so Send still sees the task
    // finish.
    ASSERT_TRUE(Send(server.Url("/order"), Order(), std::nullopt));
    EXPECT_THAT(Lines(), ElementsAre("req order failed. user not login success"));

    // The request ends with an error at the field, before it sends anything.
    auto noDescription = Order();
    // Makes the text unset, which is different from the empty description that Order() gives and
    // that is sent as an empty field.
    noDescription->productDesc.reset();
    std::vector<std::string> reasons;
    XInterface::StartTask(
        PayOrder::Request(server.Url("/order"), std::string(kKey), noDescription, Record(), m_login,
                          [&](std::shared_ptr<SDKPayParams> failed, const std::string& reason) {
                              EXPECT_EQ(failed, noDescription);
                              reasons.push_back(reason);
                          }));
    // No frame has been stepped since StartTask, so the field was checked in the task's very first
    // run, before any waiting.
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("The pay order's productDesc is not set")));
    // A caller that listens for failures hears this one too.
    EXPECT_THAT(reasons, ElementsAre("The pay order's productDesc is not set"));
    // A login that is present but has no userID takes another path than no login at all: it is
    // reported as an error, like an unset text of the order.
    XInterface::StartTask(
        PayOrder::Request(server.Url("/order"), std::string(kKey), Order(), Record(), SDKLoginResult()));
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("The pay order's userID is not set")));
    // Leaves time for a request sent by mistake to reach the server. Checking at once could miss
    // it.
    StepFrames(30);

    EXPECT_THAT(server.Requests(), IsEmpty());
    EXPECT_THAT(m_calledBack, IsEmpty());
    m_log.TakeOthers();
}

TEST_F(PayOrderThreadTest, AnOrderStoppedWhileItWaitsCallsNothingBackWhenTheAnswerComes) {
    Testing::LoopbackServer server;
    server.Post("/order", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"state":1,"data":{"orderID":"late"}})", "application/json");
    });
    server.Start();
    server.Hold();
    Engine::SceneObject& receiver = Engine::SceneObject::Create("(sdk_callback)");
    const auto order = Order();
    // The request runs as a task of this component, so its life is tied to the receiver object.
    PayOrder::Start(receiver.AddComponent<XBehaviour>(), server.Url("/order"), std::string(kKey), order,
                    Record(), &m_login);
    // The receiver may be destroyed only once the server has the request. Otherwise the test could
    // pass because nothing had been sent.
    ASSERT_TRUE(RunUntil([&] { return !server.Requests().empty(); }));

    // A reload takes the receiver with it while the order is pending.
    XObject::DestroyImmediate(receiver);
    // Comes after the destruction, so that the answer arrives when the request has already been
    // stopped. The frames that follow would deliver it if anything were still listening.
    server.Release();
    StepFrames(30);

    EXPECT_THAT(m_calledBack, IsEmpty());
    EXPECT_EQ(order->orderID, "old order");
    EXPECT_EQ(order.use_count(), 1);  // The stopped request let go of the record.
    m_log.TakeOthers();
}

}  // namespace
}  // namespace Zorlo
