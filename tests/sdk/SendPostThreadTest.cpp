// The receiver's forwarding of a signed text to the SDK server, against a real web server on this machine.
#include <httplib.h>

#include <chrono>
#include <memory>
#include <thread>

#include "assets/update/LoopbackServer.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/facades/XInterface.h"
#include "hotfix/HotfixFixture.h"
#include "sdk/SDKCallback.h"

namespace Zorlo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class SendPostThreadTest : public Testing::HotfixTest {
protected:
    SendPostThreadTest() {
        m_server.Post("/api/send/callback", [](const httplib::Request& request, httplib::Response& response) {
            response.status = request.get_param_value("sign") == "bad" ? 500 : 200;
            response.set_content(response.status == 200 ? "taken" : "refused: bad sign", "text/plain");
        });
        m_server.Start();
        GameConst::Current().sdkServerHost = m_server.Host();
    }

    /// Runs the forwarding as a task until it ends.
    static bool Forward(std::string pushParams) {
        auto ended = std::make_shared<bool>(false);
        const auto watch = [](Task task, std::shared_ptr<bool> done) -> Task {
            co_yield task;
            *done = true;
        };
        XInterface::StartTask(watch(SDKCallback::SendPost(std::move(pushParams)), ended));
        for (int frame = 0; frame < 3000 && !*ended; ++frame) {
            StepFrames();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return *ended;
    }

    Testing::LoopbackServer m_server;
};

TEST_F(SendPostThreadTest, TheSignAndTheDataGoAsAFormAndTheAnswerIsLogged) {
    ASSERT_TRUE(Forward(R"({"sign": "c0ffee", "jsonDataPost": {"order": "A & B"}})"));
    const auto seen = m_server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].path, "/api/send/callback");
    EXPECT_EQ(seen[0].contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(seen[0].body, "sign=c0ffee&postdata=%7B%22order%22%3A%22A%20%26%20B%22%7D");
    EXPECT_THAT(m_log.TakeOthers(), ElementsAre(HasSubstr("##112 taken")));
    EXPECT_THAT(m_log.TakeErrors(), IsEmpty());
}

TEST_F(SendPostThreadTest, ARefusalIsLoggedAsTwoErrors) {
    ASSERT_TRUE(Forward(R"({"sign": "bad", "jsonDataPost": "x"})"));
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("##11 The requested URL returned error: 500"),
                                                HasSubstr("##11 refused: bad sign")));
}

TEST_F(SendPostThreadTest, TheLayerStartsTheForwardingOnTheReceiver) {
    Load("");
    Run(R"(SDKCallback.instance():SendPost('{"sign": "c0ffee", "jsonDataPost": "x"}'))");
    std::vector<std::string> lines;
    for (int frame = 0; frame < 3000 && lines.empty(); ++frame) {
        StepFrames();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        lines = m_log.TakeOthers();
    }
    EXPECT_THAT(lines, ElementsAre(HasSubstr("##112 taken")));
    ASSERT_EQ(m_server.Requests().size(), 1u);
    EXPECT_EQ(m_server.Requests()[0].body, "sign=c0ffee&postdata=x");
}

TEST_F(SendPostThreadTest, RubbishOrAMissingKeySendsNothing) {
    for (const char* params : {"not json", R"({"sign": "s"})", R"({"sign": null, "jsonDataPost": "x"})",
                               R"(["sign", "jsonDataPost"])"})
        ASSERT_TRUE(Forward(params)) << params;
    EXPECT_THAT(m_server.Requests(), IsEmpty());
    EXPECT_THAT(m_log.TakeErrors(), IsEmpty());
}

}  // namespace
}  // namespace Zorlo
