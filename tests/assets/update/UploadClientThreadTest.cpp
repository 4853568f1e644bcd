/*
 * Uploads JSON reports to a TLS server on loopback and checks what arrives and what gets logged.
 * The fixture points the global constants at that server and its certificate. Each test then
 * registers a handler, starts the server and calls Send, which steps frames until the request's
 * task ends, and afterwards reads the server's records or the log.
 */
#include <nlohmann/json.hpp>

#include "assets/update/LoopbackServer.h"
#include "assets/update/TestCertificate.h"
#include "assets/update/UploadClient.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/facades/XInterface.h"
#include "support/Fixtures.h"

namespace Zorlo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The report service on loopback, over the secure scheme that APP_UPLOAD_URL names.
class UploadClientThreadTest : public Testing::FrameworkTest {
protected:
    UploadClientThreadTest()
        : m_certificate(Testing::MakeTestCertificate(m_folder)),
          m_server(m_certificate.certificateFile, m_certificate.keyFile) {
        GameConst::Current().reportHost = m_server.Host();
        GameConst::Current().webCertificateFile = m_certificate.certificateFile;
    }

    /// Runs the request as a task until it ends.
    static bool Send(nlohmann::ordered_json message) {
        auto ended = std::make_shared<bool>(false);
        // Captures nothing: the coroutine can outlive this lambda, so its state travels in
        // parameters, which live in the coroutine's frame. The shared flag likewise survives a
        // Send that gave up.
        const auto watch = [](Task task, std::shared_ptr<bool> done) -> Task {
            co_yield task;
            *done = true;
        };
        XInterface::StartTask(watch(UploadClient::SendRequest(std::move(message)), ended));
        // The real millisecond gives the server's thread time to answer; 3000 frames bound the
        // wait to a little over three seconds.
        for (int frame = 0; frame < 3000 && !*ended; ++frame) {
            StepFrames();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // True means only that the task ended, not that the upload succeeded: a 500 answer gives
        // true as well.
        return *ended;
    }

    // Declaration order matters: the certificate is written into the folder, and the server is
    // built from its files.
    Testing::TempFolder m_folder;
    Testing::TestCertificate m_certificate;
    Testing::LoopbackServer m_server;
};

TEST_F(UploadClientThreadTest, PostsTheDocumentAsUtf8Json) {
    m_server.Post("/api/reports",
                  [](const httplib::Request&, httplib::Response& response) { response.status = 204; });
    m_server.Start();

    ASSERT_TRUE(Send(nlohmann::ordered_json{{"player", "小明"}, {"level", 3}, {"tags", {"a", "b"}}}));

    const auto seen = m_server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].contentType, "application/json;charset=utf-8");
    // The document in its own order, its text as UTF-8 bytes, and no byte-order mark before it.
    EXPECT_EQ(seen[0].body, "{\"player\":\"\xE5\xB0\x8F\xE6\x98\x8E\",\"level\":3,\"tags\":[\"a\",\"b\"]}");
}

TEST_F(UploadClientThreadTest, AFailedUploadIsNeitherLoggedNorReported) {
    m_server.Post("/api/reports", [](const httplib::Request&, httplib::Response& response) {
        response.status = 500;
        response.set_content("password=hunter2", "text/plain");
    });
    m_server.Start();

    EXPECT_TRUE(Send({{"token", "secret"}}));

    // A single status also shows that the failed request was not repeated.
    EXPECT_THAT(m_server.Statuses(), ElementsAre(500));
    EXPECT_THAT(m_log.TakeErrors(), IsEmpty());
    EXPECT_THAT(m_log.TakeOthers(), testing::Each(testing::Not(testing::HasSubstr("secret"))));
}

}  // namespace
}  // namespace Zorlo
