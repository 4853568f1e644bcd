// The uploads, the pay order and the SDK's forwarding against a web server that misbehaves: it streams
// without end, stalls, closes halfway, answers the wrong size, nests deep or never answers. Each request ends
// in a failure that its caller hears, with what it kept bounded and no thread of its own left behind.
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "assets/update/LoopbackServer.h"
#include "assets/update/TestCertificate.h"
#include "assets/update/UploadClient.h"
#include "assets/update/WebTask.h"
#include "engine/platform/Clock.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/facades/XInterface.h"
#include "hotfix/HotfixFixture.h"
#include "sdk/ColdDKMgr.h"
#include "sdk/PayOrder.h"
#include "sdk/SDKCallback.h"

namespace Zorlo {
namespace {

using namespace testing;

enum class Misbehaviour { Endless, Stall, Halfway, Short, Deep };

constexpr std::string_view kAccepted = R"({"state":1,"data":{"orderID":"new order"}})";

/// The threads of this process.
size_t Threads() {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                                             std::filesystem::directory_iterator()));
}

std::shared_ptr<SDKPayParams> Order() {
    auto order = std::make_shared<SDKPayParams>();
    for (SDKText* text : {&order->productId, &order->productName, &order->productDesc, &order->roleId,
                          &order->roleName, &order->serverId, &order->serverName, &order->extension})
        *text = "x";
    order->orderID = "old order";
    return order;
}

class MisbehavingServerThreadTest : public Testing::HotfixTest {
protected:
    MisbehavingServerThreadTest()
        : m_certificate(Testing::MakeTestCertificate(m_folder)),
          m_server(m_certificate.certificateFile, m_certificate.keyFile) {
        GameConst::Current().reportHost = m_server.Host();
        GameConst::Current().sdkServerHost = m_plainServer.Host();
        GameConst::Current().webCertificateFile = m_certificate.certificateFile;
        m_login.userID = "u1";
        // The SDK's server is a plain one.
        for (Testing::LoopbackServer* server : {&m_server, &m_plainServer}) {
            for (const char* path : {"/api/reports", "/order", "/api/send/callback"})
                server->Post(
                    path, [this](const httplib::Request&, httplib::Response& response) { Answer(response); });
            server->Start();
        }
        // The server's own threads start with it.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        m_threads = Threads();
    }

    ~MisbehavingServerThreadTest() override { m_isEnding = true; }

    /// What the server does with every request.
    void Answer(httplib::Response& response) {
        switch (m_misbehaviour.load()) {
            case Misbehaviour::Endless:
                response.set_chunked_content_provider(
                    "application/json", [this](size_t, httplib::DataSink& sink) {
                        static const std::string piece(64 * 1024, ' ');
                        m_sent += piece.size();
                        return !m_isEnding && sink.write(piece.data(), piece.size());
                    });
                return;
            case Misbehaviour::Stall:
                response.set_chunked_content_provider(
                    "application/json", [this](size_t offset, httplib::DataSink& sink) {
                        if (offset == 0)
                            return sink.write(kAccepted.data(), 9);
                        while (!m_isEnding && sink.is_writable())
                            std::this_thread::sleep_for(std::chrono::milliseconds(5));
                        return false;
                    });
                return;
            case Misbehaviour::Halfway:
                response.set_content_provider(1000, "application/json",
                                              [](size_t, size_t, httplib::DataSink& sink) {
                                                  sink.write(kAccepted.data(), kAccepted.size());
                                                  return false;
                                              });
                return;
            case Misbehaviour::Short:
                response.set_content_provider(
                    10, "application/json",
                    [](size_t, size_t, httplib::DataSink& sink) { return sink.write(kAccepted.data(), 10); });
                return;
            case Misbehaviour::Deep:
                response.set_content(std::string(100'000, '[') + std::string(100'000, ']'),
                                     "application/json");
                return;
        }
    }

    /// Steps frames, the game's clock faster than real time, until `done` or a long while.
    template <class Predicate>
    static bool RunUntil(Predicate done) {
        for (int frame = 0; frame < 3000 && !done(); ++frame) {
            Clock().Advance(std::chrono::milliseconds(100));
            StepFrames();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    /// Whether the request threads have all ended, after a while of real time.
    bool ThreadsEnded() const {
        for (int wait = 0; wait < 2000 && Threads() > m_threads; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return Threads() <= m_threads;
    }

    /// How the upload of a small report ended: "true " or "false " and the error.
    std::string Upload() {
        std::optional<std::string> ended;
        UploadClient::Post(nlohmann::ordered_json{{"report", 1}},
                           [&](bool succeeded, const std::string& error) {
                               ended = (succeeded ? "true " : "false ") + error;
                           });
        EXPECT_TRUE(RunUntil([&] { return ended.has_value(); }));
        return ended.value_or("never");
    }

    /// How the pay order ended: the new order id, or "failed " and the reason.
    std::string Pay() {
        std::optional<std::string> ended;
        const auto order = Order();
        XInterface::StartTask(PayOrder::Request(
            m_server.Url("/order"), "key", order,
            [&](std::shared_ptr<SDKPayParams> record) { ended = record->orderID.value_or("none"); }, m_login,
            [&](std::shared_ptr<SDKPayParams> record, const std::string& reason) {
                EXPECT_EQ(record, order);
                EXPECT_EQ(record->orderID, "old order");
                ended = "failed " + reason;
            }));
        EXPECT_TRUE(RunUntil([&] { return ended.has_value(); }));
        return ended.value_or("never");
    }

    /// The SDK forwarding's log line.
    std::string Forward() {
        m_log.TakeErrors();
        m_log.TakeOthers();
        bool ended = false;
        const auto watch = [](Task task, bool& done) -> Task {
            co_yield task;
            done = true;
        };
        XInterface::StartTask(watch(SDKCallback::SendPost(R"({"sign": "s", "jsonDataPost": "d"})"), ended));
        EXPECT_TRUE(RunUntil([&] { return ended; }));
        std::vector<std::string> lines = m_log.TakeErrors();
        for (std::string& line : m_log.TakeOthers())
            lines.push_back(line);
        for (const std::string& line : lines) {
            if (const size_t start = line.find("##"); start != std::string::npos)
                return line.substr(start);
        }
        return "none";
    }

    Testing::TempFolder m_folder;
    Testing::TestCertificate m_certificate;
    std::atomic<Misbehaviour> m_misbehaviour = Misbehaviour::Endless;
    std::atomic<bool> m_isEnding = false;
    std::atomic<size_t> m_sent = 0;
    Testing::LoopbackServer m_server;
    Testing::LoopbackServer m_plainServer;
    SDKLoginResult m_login;
    size_t m_threads = 0;
};

TEST_F(MisbehavingServerThreadTest, EveryRequestEndsInAFailureThatItsCallerHears) {
    const std::string tooLarge =
        "The answer is larger than " + std::to_string(WebTask::kMaxBodySize) + " bytes";
    const std::string noAnswer = "No answer for " + std::to_string(WebTask::kIdleTimeout.count()) + " ms";
    const std::string refused = "failed the order server refused the order, or its answer is not one";
    const struct {
        Misbehaviour misbehaviour;
        Matcher<std::string> upload, pay, forward;
    } cases[] = {
        {Misbehaviour::Endless, "false " + tooLarge, "failed " + tooLarge, StartsWith("##11 " + tooLarge)},
        {Misbehaviour::Stall, "false " + noAnswer, "failed " + noAnswer, StartsWith("##11 " + noAnswer)},
        {Misbehaviour::Halfway, HasSubstr("false transfer closed"), HasSubstr("failed transfer closed"),
         HasSubstr("##11 transfer closed")},
        {Misbehaviour::Short, "true ", refused, StartsWith("##112 {\"state\":1")},
        {Misbehaviour::Deep, "true ", refused,
         "##112 " + std::string(PayOrder::kLoggedAnswerSize, '[') + "... (200000 bytes)"},
    };
    for (const auto& test : cases) {
        m_misbehaviour = test.misbehaviour;
        const int which = static_cast<int>(test.misbehaviour);
        EXPECT_THAT(Upload(), test.upload) << which;
        EXPECT_THAT(Pay(), test.pay) << which;
        EXPECT_THAT(Forward(), test.forward) << which;
        EXPECT_TRUE(ThreadsEnded()) << which;
    }
    // The endless answers were cut off soon after the cap, whatever the socket buffers held.
    EXPECT_LT(m_sent.load(), 3 * (WebTask::kMaxBodySize + (size_t{8} << 20)));
    m_log.TakeOthers();
}

TEST_F(MisbehavingServerThreadTest, ManyUploadsToAServerThatNeverAnswersUseABoundedPool) {
    m_server.Hold();
    constexpr int kUploads = 3000;
    int succeeded = 0;
    int refused = 0;
    int ended = 0;
    size_t mostThreads = 0;
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < kUploads; ++i) {
        UploadClient::Post(nlohmann::ordered_json{{"report", i}}, [&](bool isSent, const std::string& error) {
            ++ended;
            succeeded += isSent;
            refused += error == "Too many requests are waiting";
        });
        mostThreads = std::max(mostThreads, Threads());
    }
    StepFrames();
    mostThreads = std::max(mostThreads, Threads());
    const auto spent = std::chrono::steady_clock::now() - started;

    // At most the pool's threads run and a few dozen wait; the rest fail at once.
    EXPECT_LE(mostThreads, m_threads + WebTask::kPoolThreads);
    EXPECT_GE(refused, kUploads - 4 * static_cast<int>(WebTask::kMaxWaitingRequests));
    EXPECT_LT(spent, std::chrono::seconds(5));
    // The rest give up on the silent server in a bounded time, on the game's clock.
    EXPECT_TRUE(RunUntil([&] {
        mostThreads = std::max(mostThreads, Threads());
        return ended == kUploads;
    }));
    EXPECT_LE(mostThreads, m_threads + WebTask::kPoolThreads);
    EXPECT_EQ(succeeded, 0);
    m_server.Release();
    EXPECT_TRUE(ThreadsEnded());
}

TEST_F(MisbehavingServerThreadTest, TheLayerHearsHowItsUploadAndItsOrderEnded) {
    ColdDKMgr::instance().SetLoginResult(m_login);
    Load(R"(
Trace = {}
local U = class("ZHotfix.Requests")
function U.Send(url)
    UploadClient.Post('{"report": 1}', function(ok, error) Trace[#Trace + 1] = tostring(ok) .. " " .. error end)
    UploadClient.Post('{"report": 2}')
    UploadClient.Post('"' .. string.rep("x", 2 * 1024 * 1024) .. '"', function(ok, error)
        Trace[#Trace + 1] = tostring(ok) .. " " .. error
    end)
    local order = SDKPayParams.New()
    order.productId, order.productName, order.productDesc, order.roleId = "p", "n", "", "r"
    order.roleName, order.serverId, order.serverName, order.extension = "k", "s", "o", ""
    ColdDKMgr.Instance():ReqOrder(url, "key", order, function() Trace[#Trace + 1] = "taken" end,
        function(failed, reason) Trace[#Trace + 1] = tostring(failed == order) .. " " .. reason end)
end
)");
    m_misbehaviour = Misbehaviour::Stall;
    const std::vector<std::any> args{m_server.Url("/order")};
    m_impl.Invoke("ZHotfix.Requests", "Send", {}, args);
    std::vector<std::string> trace;
    EXPECT_TRUE(RunUntil([&] {
        for (std::string& line : Trace())
            trace.push_back(line);
        return trace.size() >= 3;
    }));
    const std::string noAnswer = "No answer for " + std::to_string(WebTask::kIdleTimeout.count()) + " ms";
    EXPECT_THAT(trace, UnorderedElementsAre("false " + noAnswer, "true " + noAnswer,
                                            "false The request is larger than 1048576 bytes"));
    EXPECT_TRUE(ThreadsEnded());
    m_log.TakeOthers();
}

}  // namespace
}  // namespace Zorlo
