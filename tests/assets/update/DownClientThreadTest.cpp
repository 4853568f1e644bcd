/*
 * Runs the download client against a local server and checks its answers, time-outs, size cap and
 * file writing. Fetches are tasks that run only while frames are stepped, so most tests pass them
 * to Run and then read the shared result object; the callback forms are stepped directly, and the
 * blocking form needs no frames. Failures show up both in the result and as a log line, which the
 * tests take from the log.
 */
#include <atomic>
#include <filesystem>
#include <thread>

#include "assets/update/DownClient.h"
#include "assets/update/UpdateFixture.h"
#include "framework/core/facades/XInterface.h"

namespace Zorlo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class DownClientThreadTest : public Testing::UpdateFixture {
protected:
    /// Runs the fetch as a task until it ends.
    static bool Run(Task fetch, int maxFrames = 3000) {
        // Shared with the task, because a fetch that outlasts maxFrames is still running when this
        // method returns; a local flag would then be written after its end.
        auto ended = std::make_shared<bool>(false);
        // The lambda captures nothing on purpose. A coroutine keeps its parameters alive but not
        // the captures of the lambda it came from, and this lambda ends with the method.
        const auto watch = [](Task task, std::shared_ptr<bool> done) -> Task {
            co_yield task;
            *done = true;
        };
        XInterface::StartTask(watch(std::move(fetch), ended));
        return StepUntil([&] { return *ended; }, maxFrames);
    }

    // Shared between the test and the fetch that fills it. A second fetch needs a Reset or a
    // result of its own, or it would start with the outcome of the first.
    std::shared_ptr<TaskResult> m_result = std::make_shared<TaskResult>();
};

TEST_F(DownClientThreadTest, FetchesTextAndBytes) {
    m_server.File("/version.txt", "1.00002.3");
    // The length is given because the text starts with a zero byte, which would otherwise make it
    // empty.
    m_server.File("/manifest", std::string("\x00\x01\xFF", 3));
    m_server.Start();

    ASSERT_TRUE(Run(DownClient::DownloadString(m_server.Url("/version.txt"), m_result)));
    EXPECT_FALSE(m_result->IsError());
    EXPECT_EQ(m_result->GetResult<std::string>(), "1.00002.3");

    std::vector<int64_t> notices;
    const auto bytes = std::make_shared<TaskResult>();
    ASSERT_TRUE(Run(DownClient::DownloadData(m_server.Url("/manifest"), bytes,
                                             [&](int64_t received) { notices.push_back(received); })));
    EXPECT_EQ(bytes->GetResult<Bytes>(), (Bytes{0x00, 0x01, 0xFF}));
    // The notice carries the bytes received so far, here the whole body at once.
    EXPECT_THAT(notices, ElementsAre(3));
}

TEST_F(DownClientThreadTest, AnErrorStatusIsTheResultsError) {
    m_server.Get("/version.txt",
                 [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
    m_server.Start();

    ASSERT_TRUE(Run(DownClient::DownloadString(m_server.Url("/version.txt"), m_result)));

    EXPECT_THAT(m_result->Error, HasSubstr("404"));
    // A failed fetch still yields a value, the empty text, so callers have to ask IsError to tell
    // it from an empty file.
    EXPECT_EQ(m_result->GetResult<std::string>(), "");
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr(m_server.Url("/version.txt") + " ")));
}

// The clock is stepped, so the three seconds pass in a few hundred real milliseconds.
TEST_F(DownClientThreadTest, AServerThatDoesNotAnswerTimesOutAfterThreeSeconds) {
    m_server.File("/version.txt", "1.00002.3");
    m_server.File("/manifest", "bytes");
    // The server takes the requests but holds back its answers, so what ends the wait is the
    // client's own time-out.
    m_server.Hold();
    m_server.Start();

    for (const bool text : {true, false}) {
        SCOPED_TRACE(text ? "text" : "bytes");
        // Clears the error of the round before, which would otherwise satisfy the check below even
        // if this fetch did not fail.
        m_result->Reset();
        const double start = Engine::Time::RealSeconds();
        ASSERT_TRUE(Run(text ? DownClient::DownloadString(m_server.Url("/version.txt"), m_result)
                             : DownClient::DownloadData(m_server.Url("/manifest"), m_result)));
        const double waited = Engine::Time::RealSeconds() - start;

        EXPECT_GE(waited, 3.0);
        // The upper bound allows less than a second for noticing the time-out, and rules out a
        // second attempt of the same length.
        EXPECT_LT(waited, 4.0);
        EXPECT_TRUE(m_result->IsError());
        EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("3000 ms")));
    }
}

// A server that streams without end fills no memory: the answer fails once it passes the cap.
TEST_F(DownClientThreadTest, AnAnswerLongerThanTheCapFails) {
    m_server.Misbehave("/manifest", Testing::LoopbackServer::Misbehaviour::EndlessStream, [] { return ""; });
    m_server.Start();

    // Run gives up after its frame limit, so a client that kept reading without a cap would fail
    // here and not hang the test.
    ASSERT_TRUE(Run(DownClient::DownloadData(m_server.Url("/manifest"), m_result)));

    EXPECT_TRUE(m_result->IsError());
    EXPECT_THAT(
        m_log.TakeErrors(),
        ElementsAre(HasSubstr("longer than " + std::to_string(DownClient::kMaxBodyBytes) + " bytes")));
    // The server sees the hang-up when its next write fails, which may come after the client's answer.
    for (int wait = 0; wait < 500 && m_server.CutShort() == 0; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(m_server.CutShort(), 1) << "The client hung up";
}

// A server that sends a byte now and then is never silent for three seconds, but holds the update no longer.
TEST_F(DownClientThreadTest, AServerThatTricklesFails) {
    m_server.Get("/manifest", [](const httplib::Request&, httplib::Response& response) {
        // The whole body of 3500 bytes is far below the 30720 that 1024 bytes a second would bring
        // in 30 seconds, so no burst can lift the transfer over the limit. At 5 ms a byte it takes
        // at least 17.5 real seconds, long enough for the stepped clock to reach the limit first.
        response.set_content_provider(3500, "application/octet-stream",
                                      [](size_t, size_t, httplib::DataSink& sink) {
                                          std::this_thread::sleep_for(std::chrono::milliseconds(5));
                                          // Ends the sending once the client has hung up;
                                          // otherwise the server would go on through the remaining
                                          // bytes.
                                          return sink.is_writable() && sink.write("x", 1);
                                      });
    });
    m_server.Start();

    ASSERT_TRUE(Run(DownClient::DownloadData(m_server.Url("/manifest"), m_result)));

    EXPECT_EQ(m_result->Error, "Less than 1024 bytes a second for 30000 ms");
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("Less than 1024 bytes a second for 30000 ms")));
}

TEST_F(DownClientThreadTest, TheCallbackFormsAnswerOnTheMainThread) {
    m_server.File("/version.txt", "1.00002.3");
    m_server.Get("/missing",
                 [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
    m_server.Start();

    // The outer optional tells whether the callback has run, the inner one whether the fetch
    // succeeded. A failure is thus an answer without a value, not a missing answer.
    std::optional<std::optional<std::string>> text, missing;
    DownClient::DownloadData<std::string>(m_server.Url("/version.txt"),
                                          [&](std::optional<std::string> answer) {
                                              EXPECT_TRUE(XInterface::IsMainThread());
                                              text = std::move(answer);
                                          });
    DownClient::DownloadString(m_server.Url("/missing"),
                               [&](std::optional<std::string> answer) { missing = answer; });
    // Both callbacks write to locals of this test, so it has to wait for the two answers before it
    // ends.
    EXPECT_TRUE(StepUntil([&] { return text && missing; }));

    EXPECT_EQ(*text, "1.00002.3");
    EXPECT_EQ(*missing, std::nullopt);
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("/missing")));
}

TEST_F(DownClientThreadTest, AFileIsWrittenBesideAndRenamed) {
    m_server.File("/notice", "new notice");
    m_server.Get("/missing",
                 [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
    m_server.Start();
    m_persistent.Write("news/notice.txt", "old notice");
    // Left by an interrupted attempt. It must neither stop the new download nor end up in the
    // finished file.
    m_persistent.Write("news/notice.txt.tmp", "left over");

    ASSERT_TRUE(
        Run(DownClient::DownloadFile(m_server.Url("/notice"), DataPath("news/notice.txt"), m_result)));
    EXPECT_TRUE(m_result->GetResult<bool>());
    EXPECT_EQ(m_persistent.Read("news/notice.txt"), "new notice");
    EXPECT_FALSE(std::filesystem::exists(DataPath("news/notice.txt.tmp")));

    // A fresh result, since m_result already holds the success of the first download.
    const auto failed = std::make_shared<TaskResult>();
    ASSERT_TRUE(Run(DownClient::DownloadFile(m_server.Url("/missing"), DataPath("news/notice.txt"), failed)));
    EXPECT_TRUE(failed->IsError());
    // A failed download leaves the file already in place untouched, because the target is replaced
    // only by a complete one.
    EXPECT_EQ(m_persistent.Read("news/notice.txt"), "new notice");
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("404")));
}

TEST_F(DownClientThreadTest, TheBlockingFetchAnswersOnItsOwnThread) {
    m_server.File("/manifest", "bytes");
    m_server.Start();

    std::optional<std::string> error;
    // No frame is stepped here, so the call has to finish without the main loop. The error is an
    // out parameter that stays empty on success.
    const std::optional<Bytes> bytes = DownClient::DownloadDataInBackground(m_server.Url("/manifest"), error);

    EXPECT_EQ(error, std::nullopt);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(AsText(*bytes), "bytes");
}

}  // namespace
}  // namespace Zorlo
