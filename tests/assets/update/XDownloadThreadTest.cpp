#include <atomic>
#include <filesystem>
#include <optional>
#include <thread>

#include "assets/update/UpdateFixture.h"
#include "assets/update/XDownload.h"
#include "engine/base/ProcessWide.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/utils/Digests.h"

namespace Zorlo {
namespace {

using testing::AllOf;
using testing::Each;
using testing::ElementsAre;
using testing::EndsWith;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

/// Three pieces of 1024 bytes and a short one, none of them alike.
std::string Content(size_t size = 3500) {
    std::string content(size, ' ');
    for (size_t i = 0; i < size; ++i)
        content[i] = static_cast<char>('!' + (i * 7 + i / 26) % 90);
    return content;
}

class XDownloadThreadTest : public Testing::UpdateFixture {
protected:
    /// One unthrottled transfer of three attempts, to its end.
    bool Download(const std::string& url, const std::string& savePath, const std::string& content,
                  const std::string& md5) {
        std::atomic<int> completions = 0;
        std::atomic<bool> success = false, idle = false;
        m_download.BeginDownload_NoLimit(
            url, savePath, static_cast<int64_t>(content.size()), md5,
            [&](bool succeeded) {
                EXPECT_TRUE(m_download.IsWorking()) << "The result comes before the context is free";
                success = succeeded;
                ++completions;
            },
            3,
            [&] {
                EXPECT_FALSE(m_download.IsWorking()) << "Whoever waits for a free context is told after";
                idle = true;
            });
        EXPECT_TRUE(StepUntil([&] { return idle.load(); }));
        EXPECT_EQ(completions, 1);
        return success;
    }

    bool Download(const std::string& name, const std::string& content) {
        return Download(m_server.Url("/f"), DataPath(name), content, XUtils::md5(content));
    }

    XDownload m_download;
};

TEST_F(XDownloadThreadTest, FetchesAWholeFileAndInstallsItOnceItsDigestIsRight) {
    const std::string content = Content();
    m_server.File("/f", content);
    m_server.Start();

    EXPECT_TRUE(Download("Assets/units.asset", content));

    EXPECT_EQ(m_persistent.Read("Assets/units.asset"), content);
    EXPECT_FALSE(std::filesystem::exists(DataPath("Assets/units.asset.part")));
    EXPECT_EQ(m_download.GetReceivedBytes(), 3500);
    EXPECT_THAT(m_server.Requests(), ElementsAre(Field(&Testing::LoopbackServer::Seen::range, IsEmpty())));
}

TEST_F(XDownloadThreadTest, AnEmptyFileIsFetchedToo) {
    m_server.File("/f", "");
    m_server.Start();

    EXPECT_TRUE(
        Download(m_server.Url("/f"), DataPath("empty.bytes"), "", "d41d8cd98f00b204e9800998ecf8427e"));

    EXPECT_TRUE(std::filesystem::exists(DataPath("empty.bytes")));
    EXPECT_EQ(m_persistent.Read("empty.bytes"), "");
    EXPECT_THAT(m_server.Requests(), SizeIs(1));
}

TEST_F(XDownloadThreadTest, AnInstalledFileThatIsRightNeedsNoRequest) {
    m_server.Start();
    // The MD5 of this sentence is a published example.
    const std::string content = "The quick brown fox jumps over the lazy dog";
    m_persistent.Write("fox.bytes", content);

    EXPECT_TRUE(
        Download(m_server.Url("/f"), DataPath("fox.bytes"), content, "9e107d9d372bb6826bd81d3542a419d6"));

    EXPECT_THAT(m_server.Requests(), IsEmpty());
    EXPECT_EQ(m_download.GetReceivedBytes(), 43);
}

// The partial download lies beside the installed file; only a recent one that is shorter is resumed.
TEST_F(XDownloadThreadTest, ResumesARecentShorterPartialFileByRange) {
    struct Case {
        const char* name;
        size_t partLength;
        std::chrono::minutes age;
        const char* range;
    };
    const Case cases[] = {
        {"recent", 1400, std::chrono::minutes(5), "bytes=1400-"},
        {"too old", 1400, std::chrono::minutes(30), ""},
        {"too long", 3600, std::chrono::minutes(5), ""},
    };
    const std::string content = Content();
    m_server.File("/f", content);
    m_server.Start();

    size_t requests = 0;
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        const std::string name = std::string(one.name) + ".bytes";
        // A prefix of the real file, unless it is too long, when no prefix could be.
        const std::string part = one.partLength < content.size() ? content.substr(0, one.partLength)
                                                                 : std::string(one.partLength, 'x');
        Age(m_persistent.Write(name + ".part", part), one.age);

        EXPECT_TRUE(Download(name, content));

        EXPECT_EQ(m_persistent.Read(name), content);
        const auto seen = m_server.Requests();
        ASSERT_THAT(seen, SizeIs(++requests));
        EXPECT_EQ(seen.back().range, one.range);
        EXPECT_EQ(m_server.Statuses().back(), *one.range ? 206 : 200);
    }
}

TEST_F(XDownloadThreadTest, AWrongDigestKeepsTheInstalledFileAndFailsAfterThreeAttempts) {
    const std::string content = Content();
    m_server.File("/f", content);
    m_server.Start();
    m_persistent.Write("units.asset", "the installed release");

    EXPECT_FALSE(
        Download(m_server.Url("/f"), DataPath("units.asset"), content, "0123456789abcdef0123456789abcdef"));

    EXPECT_EQ(m_persistent.Read("units.asset"), "the installed release");
    EXPECT_FALSE(std::filesystem::exists(DataPath("units.asset.part")));
    EXPECT_THAT(m_server.Requests(), SizeIs(3));
    EXPECT_THAT(m_log.TakeErrors(),
                AllOf(SizeIs(3), Each(AllOf(HasSubstr("Download " + m_server.Url("/f") + " failed. "),
                                            HasSubstr("0123456789abcdef0123456789abcdef"),
                                            HasSubstr(XUtils::md5(content))))));
}

TEST_F(XDownloadThreadTest, NamesThatLeaveTheDataFolderWriteNothing) {
    m_server.File("/f", "x");
    m_server.Start();
    // Beside the data folder, in the folder above it.
    const std::string escaped = std::filesystem::path(m_persistent.Path()).filename().string() + "-escaped";
    const std::string above = std::filesystem::path(m_persistent.Path()).parent_path() / escaped;
    const std::vector<std::string> savePaths = {
        DataPath("../" + escaped),
        DataPath("a/../../" + escaped),
        DataPath(""),
        DataPath("/" + escaped),
        above,
    };
    for (const std::string& savePath : savePaths) {
        SCOPED_TRACE(savePath);
        std::vector<bool> results;
        bool idle = false;
        m_download.BeginDownload_NoLimit(
            m_server.Url("/f"), savePath, 1, XUtils::md5("x"), [&](bool ok) { results.push_back(ok); }, 3,
            [&] { idle = true; });

        EXPECT_THAT(results, ElementsAre(false));
        EXPECT_TRUE(idle);
        EXPECT_FALSE(m_download.IsWorking());
        EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("is not a file name inside the data folder")));
        EXPECT_THROW(m_download.RequestFile(m_server.Url("/f"), savePath, 1, XUtils::md5("x")),
                     std::invalid_argument);
    }
    EXPECT_THAT(m_server.Requests(), IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(above));
    EXPECT_FALSE(std::filesystem::exists(above + ".part"));
}

TEST_F(XDownloadThreadTest, AnErrorStatusOrADroppedConnectionIsTriedThreeTimes) {
    m_server.Get("/missing",
                 [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
    // Says 3500 bytes, sends 1024 and hangs up.
    m_server.Get("/dropped", [](const httplib::Request&, httplib::Response& response) {
        response.set_content_provider(3500, "application/octet-stream",
                                      [](size_t offset, size_t, httplib::DataSink& sink) {
                                          if (offset > 0)
                                              return false;
                                          sink.write(std::string(1024, 'a').data(), 1024);
                                          return true;
                                      });
    });
    m_server.Start();

    const std::string content = Content();
    for (const char* path : {"/missing", "/dropped"}) {
        SCOPED_TRACE(path);
        const double start = Engine::Time::RealSeconds();
        EXPECT_FALSE(Download(m_server.Url(path), DataPath("units.asset"), content, XUtils::md5(content)));
        EXPECT_THAT(m_log.TakeErrors(), AllOf(SizeIs(3), Each(HasSubstr("Download " + m_server.Url(path)))));
        // Each failure is followed by a pause of a second, the last one too.
        EXPECT_GE(Engine::Time::RealSeconds() - start, 3.0);
        EXPECT_FALSE(std::filesystem::exists(DataPath("units.asset")));
    }
    const auto seen = m_server.Requests();
    ASSERT_THAT(seen, SizeIs(6));
    // The piece that arrived before the connection dropped is resumed.
    EXPECT_EQ(seen[4].range, "bytes=1024-");
}

TEST_F(XDownloadThreadTest, AWorkingContextRefusesASecondFileAndFinishesTheFirst) {
    const std::string content = Content();
    m_server.File("/f", content);
    m_server.Hold();
    m_server.Start();
    std::atomic<bool> first = false, idle = false;
    m_download.BeginDownload_NoLimit(
        m_server.Url("/f"), DataPath("first.bytes"), 3500, XUtils::md5(content), [&](bool ok) { first = ok; },
        3, [&] { idle = true; });

    std::optional<bool> second;
    m_download.BeginDownload_NoLimit(
        m_server.Url("/f"), DataPath("second.bytes"), 3500, XUtils::md5(content),
        [&](bool ok) { second = ok; }, 3);
    EXPECT_EQ(second, false);
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(EndsWith(" 上一个文件尚未下载完毕，无法开始新的下载")));
    // The task form names the file that it refused, right after the text.
    std::optional<bool> third;
    XInterface::StartTask(m_download.BeginDownload(
        m_server.Url("/third"), DataPath("third.bytes"), 3500, XUtils::md5(content),
        [&](bool ok) { third = ok; }, {}, 3));
    EXPECT_TRUE(StepUntil([&] { return third.has_value(); }));
    EXPECT_EQ(third, false);
    EXPECT_THAT(m_log.TakeErrors(),
                ElementsAre(EndsWith(" 上一个文件尚未下载完毕，无法开始新的下载" + m_server.Url("/third"))));

    m_server.Release();
    EXPECT_TRUE(StepUntil([&] { return idle.load(); }));
    EXPECT_TRUE(first);
    EXPECT_EQ(m_persistent.Read("first.bytes"), content);
    EXPECT_FALSE(std::filesystem::exists(DataPath("second.bytes")));
}

TEST_F(XDownloadThreadTest, AStoppedContextReportsAFailureAndInstallsNothing) {
    const std::string content = Content();
    m_server.File("/f", content);
    m_server.Hold();  // However late the stop comes, the transfer has not ended by then.
    m_server.Start();
    std::atomic<bool> idle = false;
    std::optional<bool> result;
    m_download.BeginDownload_NoLimit(
        m_server.Url("/f"), DataPath("a.bytes"), 3500, XUtils::md5(content), [&](bool ok) { result = ok; }, 3,
        [&] { idle = true; });
    m_download.Stop();

    EXPECT_TRUE(StepUntil([&] { return idle.load(); }));
    EXPECT_EQ(result, false);
    EXPECT_FALSE(std::filesystem::exists(DataPath("a.bytes")));
    EXPECT_THAT(m_log.TakeErrors(), IsEmpty());
}

// At exit the running transfer is asked to stop, and the exit waits until it has ended and called back.
TEST_F(XDownloadThreadTest, TheExitStopsARunningTransferAndWaitsForItsEnd) {
    const std::string content = Content();
    m_server.File("/f", content);
    m_server.Hold();
    m_server.Start();
    // The callbacks outlive the test's variables if the transfer outlives the exit.
    const auto result = std::make_shared<std::atomic<int>>(-1);
    const auto idle = std::make_shared<std::atomic<bool>>(false);
    m_download.BeginDownload_NoLimit(
        m_server.Url("/f"), DataPath("a.bytes"), 3500, XUtils::md5(content),
        [result](bool ok) { *result = ok ? 1 : 0; }, 3, [idle] { *idle = true; });

    ResetProcessWideState();

    EXPECT_TRUE(*idle);
    EXPECT_EQ(*result, 0);
    EXPECT_FALSE(std::filesystem::exists(DataPath("a.bytes")));
}

// A server that sends a byte now and then is never silent for long, but a file from it would take for ever:
// an attempt that gets less than the least speed over a whole stretch of the server's time fails.
TEST_F(XDownloadThreadTest, AServerThatTricklesFailsTheAttempt) {
    const std::string content = Content();
    m_server.Get("/trickle", [content](const httplib::Request&, httplib::Response& response) {
        response.set_content_provider(content.size(), "application/octet-stream",
                                      [content](size_t offset, size_t, httplib::DataSink& sink) {
                                          std::this_thread::sleep_for(std::chrono::milliseconds(5));
                                          return sink.is_writable() && sink.write(content.data() + offset, 1);
                                      });
    });
    m_server.Start();
    std::atomic<bool> idle = false;
    std::optional<bool> result;
    m_download.BeginDownload_NoLimit(
        m_server.Url("/trickle"), DataPath("a.bytes"), 3500, XUtils::md5(content),
        [&](bool ok) { result = ok; }, 1, [&] { idle = true; });

    ASSERT_TRUE(StepUntil([&] { return idle.load(); }));
    EXPECT_EQ(result, false);
    EXPECT_THAT(m_log.TakeErrors(),
                ElementsAre(AllOf(HasSubstr("Download " + m_server.Url("/trickle") + " failed. "),
                                  HasSubstr("Less than 1024 bytes a second for 30000 ms"))));
    EXPECT_FALSE(std::filesystem::exists(DataPath("a.bytes")));
    // What came is a prefix of the file, kept for a resume.
    const std::string part = m_persistent.Read("a.bytes.part");
    EXPECT_EQ(part, content.substr(0, part.size()));
}

// A server that answers a resumed request with the file from its start, whether it says so or claims to send
// the part, and stops before the end: the partial file on disk would no longer be a prefix of the file, so
// it goes.
TEST_F(XDownloadThreadTest, APartialFileIsDroppedWhenTheServerIgnoresItsRange) {
    const std::string content = Content();
    struct Answer {
        const char* name;
        int status;
        const char* contentRange;
    };
    for (const Answer answer :
         {Answer{"whole", 200, ""}, Answer{"part from the start", 206, "bytes 0-3499/3500"}}) {
        SCOPED_TRACE(answer.name);
        const std::string path = std::string("/") + (answer.status == 200 ? "whole" : "part");
        m_server.Get(path, [content, answer](const httplib::Request&, httplib::Response& response) {
            response.status = answer.status;
            if (*answer.contentRange)
                response.set_header("Content-Range", answer.contentRange);
            // A chunked answer, to which the web library applies no range.
            response.set_chunked_content_provider(
                "application/octet-stream", [content](size_t offset, httplib::DataSink& sink) {
                    if (offset > 0)
                        return false;  // Hangs up after the first thousand bytes.
                    return sink.write(content.data(), 1000);
                });
        });
    }
    m_server.Start();

    for (const char* path : {"/whole", "/part"}) {
        SCOPED_TRACE(path);
        Age(m_persistent.Write("a.bytes.part", content.substr(0, 1400)), std::chrono::minutes(5));
        std::atomic<bool> idle = false;
        m_download.BeginDownload_NoLimit(
            m_server.Url(path), DataPath("a.bytes"), 3500, XUtils::md5(content), [](bool) {}, 1,
            [&] { idle = true; });

        ASSERT_TRUE(StepUntil([&] { return idle.load(); }));
        EXPECT_EQ(m_server.Requests().back().range, "bytes=1400-");
        EXPECT_THAT(m_log.TakeErrors(), SizeIs(1));
        EXPECT_FALSE(std::filesystem::exists(DataPath("a.bytes")));
        EXPECT_FALSE(std::filesystem::exists(DataPath("a.bytes.part")));
    }
}

// The two checks of a downloaded file say what was expected and what came.
TEST_F(XDownloadThreadTest, AFailedCheckSaysWhatWasExpectedAndWhatCame) {
    const std::string content = Content();
    m_server.File("/f", content);
    m_server.Start();
    const std::string url = m_server.Url("/f");
    const auto failures = [&](const std::string& text) {
        return AllOf(SizeIs(3), Each(AllOf(HasSubstr("Download " + url + " failed. "), EndsWith(text))));
    };

    EXPECT_FALSE(Download(url, DataPath("a.bytes"), content + "xy", XUtils::md5(content)));
    EXPECT_THAT(m_log.TakeErrors(), failures("文件大小不符，期望大小: 3502, 实际大小: 3500"));
    EXPECT_FALSE(Download(url, DataPath("a.bytes"), content, "0123456789abcdef0123456789abcdef"));
    EXPECT_THAT(
        m_log.TakeErrors(),
        failures("MD5校验失败，期望MD5: 0123456789abcdef0123456789abcdef, 实际MD5: " + XUtils::md5(content)));
}

// The task form: progress once a frame on the main thread, and the end of the task after the transfer's.
TEST_F(XDownloadThreadTest, TheThrottledFormEndsItsTaskWhenTheTransferHasEnded) {
    const std::string content = Content();
    m_server.File("/f", content);
    m_server.Hold();  // A transfer that ended before the first frame would show no progress at all.
    m_server.Start();
    std::vector<float> progress;
    std::optional<bool> result;
    bool ended = false;
    const auto watch = [](Task download, bool& done) -> Task {
        co_yield download;
        done = true;
    };
    m_download.SetLimitSpeed(1);
    XInterface::StartTask(watch(m_download.BeginDownload(
                                    m_server.Url("/f"), DataPath("a.bytes"), 3500, XUtils::md5(content),
                                    [&](bool ok) { result = ok; },
                                    [&](float bytes) {
                                        EXPECT_TRUE(XInterface::IsMainThread());
                                        progress.push_back(bytes);
                                    },
                                    3),
                                ended));
    ASSERT_TRUE(StepUntil([&] { return !progress.empty(); }));
    m_server.Release();

    EXPECT_TRUE(StepUntil([&] { return ended; }));
    EXPECT_EQ(result, true);
    EXPECT_FALSE(m_download.IsWorking());
    EXPECT_EQ(m_persistent.Read("a.bytes"), content);
    ASSERT_THAT(progress, testing::Not(IsEmpty()));
    EXPECT_TRUE(std::ranges::is_sorted(progress));
    EXPECT_LE(progress.back(), 3500.0f);
}

}  // namespace
}  // namespace Zorlo
