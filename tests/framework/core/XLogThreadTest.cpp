/*
 * Checks the way of a log line through the channel filter and the formatting, from worker threads
 * to the main thread, and on to the debug file, a collector and the console. The logger is global:
 * most tests open it with Init, and the fixture's destructor closes it, so that none leaves it
 * running for the next. Clock and frame are fixed, which lets the tests compare whole lines.
 */
#include <ctime>
#include <filesystem>
#include <thread>

#include "engine/platform/Clock.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/log/DebugFileWriter.h"
#include "framework/core/log/LogConsole.h"
#include "framework/core/log/XLogInAbstract.h"
#include "support/Fixtures.h"

namespace Zorlo {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class XLogTest : public Testing::EngineTest {
protected:
    /// Frame 3, at 14:05:09.042 local time.
    XLogTest() {
        StepFrames(3);
        // tm_year counts from 1900, the month left at zero is January, and -1 leaves the question
        // of summer time to mktime. As mktime takes local time, the hour is 14 in any time zone.
        std::tm local{.tm_sec = 9, .tm_min = 5, .tm_hour = 14, .tm_mday = 1, .tm_year = 120, .tm_isdst = -1};
        Clock().SetNow(std::chrono::system_clock::from_time_t(std::mktime(&local)) + 42ms);
    }
    // This runs before the base fixture is torn down, while the folder for the file still exists.
    // Tests that have already quit the logger quit it a second time here.
    ~XLogTest() override { XLog::SaveAndQuit(); }

    static void Init(Handle<Engine::SceneObject> consoleHost = {}) {
        const auto setting =
            LogSetting::SaveToFile | LogSetting::EnableToEngineLogger | LogSetting::InitXlogIn;
        // Only these two channels are open.
        XLog::Init("app", kAllLogLevels, {Programmer::SYS, Programmer::XDK}, setting, consoleHost);
    }
};

TEST_F(XLogTest, LinesAreFilteredAndFormatted) {
    // Nothing is logged before Init, so this line is missing from the expected ones.
    XLog::LogError("before Init");
    Init();
    XLog::LogError("x");
    XLog::LogError(Programmer::DEV5, "on a closed channel");
    // One open channel in the mask is enough to let the line through, and it then names the closed
    // one as well.
    XLog::LogError(Programmer::DEV1 | Programmer::SYS, "two");
    // A value without a name is printed as its number.
    XLog::LogError(static_cast<Programmer>(129), "odd");
    XLog::XDK("sdk");
    // The channel is open, but the level NONE writes nothing.
    XLog::instance().ConcreteLog(LogLevel::NONE, Programmer::SYS, "silent");

    EXPECT_THAT(m_log.TakeErrors(),
                ElementsAre("ERROR SYS 14-05-09 042 [3] x", "ERROR SYS, DEV1 14-05-09 042 [3] two",
                            "ERROR 129 14-05-09 042 [3] odd"));
    EXPECT_THAT(m_log.TakeOthers(), ElementsAre("LOG XDK 14-05-09 042 [3] sdk"));
}

TEST_F(XLogTest, AWorkersLineWaitsForTheMainThreadAndOutlivesItsLogger) {
    Init();
    std::thread([] {
        // The logger dies with the thread, before the main thread looks for the line, so the
        // waiting line cannot depend on it.
        const auto logger = XLog::CreateInstance();
        logger->Init("app", kAllLogLevels, {Programmer::SYS}, LogSetting::SaveToFile);
        // The placeholders go by index, so "unit" comes before 7.
        logger->Log("{1} {0}", 7, "unit");
    }).join();
    EXPECT_THAT(m_log.TakeOthers(), IsEmpty());

    XLog::OnRunCheck();
    // A worker's line starts with a number in brackets and lacks the frame count, here [3], of the
    // main thread's lines.
    EXPECT_THAT(m_log.TakeOthers(),
                ElementsAre(testing::MatchesRegex("【[0-9]+】LOG SYS 14-05-09 042 unit 7")));
}

TEST_F(XLogTest, TheEnginesLogIsMirroredUntilTheQuit) {
    Init();
    Engine::Log::Write(Engine::LogKind::Log, "hello");
    XLog::SaveAndQuit();
    Engine::Log::Write(Engine::LogKind::Log, "too late");
    // The file has a 12-hour clock, so 14 becomes 02. The second line break comes with the quit:
    // the plain save in the next test adds none.
    EXPECT_EQ(m_persistent.Read("_debug.txt"), "Log:02-05-09 042 hello\n\n");
}

// Each kind of engine entry is named in the file as the engine names it, its stack trace on a line of its
// own.
TEST_F(XLogTest, TheDebugFileNamesEveryKindOfEntry) {
    Init();
    for (const Engine::LogKind kind :
         {Engine::LogKind::Error, Engine::LogKind::Assert, Engine::LogKind::Warning, Engine::LogKind::Log,
          Engine::LogKind::Exception})
        Engine::Log::Write(kind, "m", "at f");
    m_log.TakeErrors();
    XLog::SaveDebugFile(false);
    EXPECT_EQ(m_persistent.Read("_debug.txt"),
              "Error:02-05-09 042 m\n\tat f\nAssert:02-05-09 042 m\n\tat f\nWarning:02-05-09 042 m\n\tat f\n"
              "Log:02-05-09 042 m\n\tat f\nException:02-05-09 042 m\n\tat f\n");
}

TEST_F(XLogTest, AFailedAppendIsNotedAndTriedAgain) {
    // A folder with the file's name makes the append fail until it is removed.
    std::filesystem::create_directory(m_persistent / "_debug.txt");
    Init();
    XLog::LogWarning("kept");
    XLog::SaveDebugFile(false);
    std::filesystem::remove(m_persistent / "_debug.txt");
    XLog::SaveAndQuit();
    // The text of the failed append comes first and the note of the failure after it, so nothing
    // was lost by the failure.
    EXPECT_THAT(m_persistent.Read("_debug.txt"), HasSubstr("kept\n\nWriteToFileInTime exception,"));
}

// 5 MB logged while the file is a folder: the text kept waiting stays within its bound, the failure is noted
// once, and what was left out is counted as soon as a write works.
TEST_F(XLogTest, WhileWritesFailWhatWaitsIsBoundedAndTheLeftOutAreCounted) {
    std::filesystem::create_directory(m_persistent / "_debug.txt");
    Init();
    const std::string line(1000, 'x');
    for (int i = 0; i < 5000; ++i) {
        Engine::Log::Write(Engine::LogKind::Log, line);
        // That makes 50 saves, at 0, 100 and so on up to 4900, which all fail and yet may leave
        // only one note.
        if (i % 100 == 0)
            XLog::SaveDebugFile(false);
    }
    std::filesystem::remove(m_persistent / "_debug.txt");
    XLog::SaveDebugFile(false);
    const std::string file = m_persistent.Read("_debug.txt");
    // The 1000 bytes on top leave room for what the logger itself adds, such as the failure note
    // and the count of the entries left out.
    EXPECT_LE(file.size(), DebugFileWriter::kMaxWaitingBytes + 1000);
    size_t failures = 0;
    for (size_t at = file.find("WriteToFileInTime exception,"); at != std::string::npos;
         at = file.find("WriteToFileInTime exception,", at + 1))
        ++failures;
    EXPECT_EQ(failures, 1U);
    // MatchesRegex must match the whole text, so the groups at both ends take in the other lines,
    // line breaks included.
    EXPECT_THAT(file,
                testing::MatchesRegex("(.|\n)*Warning:02-05-09 042 [0-9]+ log entries \\([0-9]+ bytes\\) "
                                      "were left out(.|\n)*"));
}

TEST_F(XLogTest, OnlyAnOversizedDebugFileIsEmptied) {
    // This is one byte over the limit. The second half of the test writes exactly 2,048,000 bytes,
    // which stay.
    m_persistent.Write("_debug.txt", std::string(2'048'001, 'x'));
    Init();
    EXPECT_EQ(m_persistent.Read("_debug.txt").size(), 0U);

    m_persistent.Write("_debug.txt", std::string(2'048'000, 'x'));
    // DoBegin makes the check of the size again, without a second Init.
    XLog::instance().DoBegin();
    EXPECT_EQ(m_persistent.Read("_debug.txt").size(), 2'048'000U);
}

TEST_F(XLogTest, ACollectorAndTheConsoleGetCopies) {
    struct Collector : ILogCollector {
        void Send(LogLevel level, std::string_view line) override {
            lines.push_back(EnumName(level) + "/" + std::string(line));
        }
        Testing::Trace lines;
    };
    const auto collector = std::make_shared<Collector>();
    // The factory ignores the address it is given, so OpenUdp ends up at this collector and not at
    // a network socket.
    XLog::CollectorFactory() = [collector](const std::string&, int32_t) { return collector; };
    Engine::SceneObject& host = Engine::SceneObject::Create();
    Init(host);
    for (int i = 0; i < 200; ++i)
        XLog::LogWarning(std::to_string(i));
    XLog::OpenUdp("127.0.0.1", 9);
    XLog::LogWarning("last");

    // The 200 warnings logged before OpenUdp are not sent afterwards.
    EXPECT_THAT(collector->lines, ElementsAre("LOG/WARNING SYS 14-05-09 042 [3] last"));
    const auto entries = host.GetComponent<LogConsole>()->Entries();
    // 201 warnings were logged and the console keeps 200, so "0" is gone and "1" is the oldest.
    // The bracket in the pattern rules out 11 or 101.
    ASSERT_EQ(entries.size(), 200U);
    EXPECT_THAT(entries.front().message, testing::EndsWith("] 1"));
}

}  // namespace
}  // namespace Zorlo
