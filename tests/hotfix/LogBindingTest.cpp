// What a script logs reaches the debug file within its bounds, and cannot pass a line of its own for an
// entry.
#include <gmock/gmock.h>

#include <regex>

#include "framework/core/log/DebugFileWriter.h"
#include "framework/core/log/XLog.h"
#include "hotfix/HotfixFixture.h"

namespace Zorlo::Testing {
namespace {

using testing::HasSubstr;

// On the bare engine, where the global logger is not set up yet and can start its writer.
class LogBindingTest : public EngineTest {
protected:
    LogBindingTest() {
        const auto setting =
            LogSetting::SaveToFile | LogSetting::EnableToEngineLogger | LogSetting::InitXlogIn;
        XLog::Init("app", kAllLogLevels, {Programmer::SYS}, setting, {});
        EXPECT_TRUE(m_impl.LoadAssembly(AsBytes(R"lua(
function Flood(times)
    local text = string.rep("x", 200000)
    for i = 1, times do XLog.LogWarning(text) end
end
)lua")));
    }

    void Run(std::string_view statement) { m_impl.Domain()->RunChunk(statement, "=test"); }
    ~LogBindingTest() override { XLog::SaveAndQuit(); }

    std::string DebugFile() {
        XLog::SaveDebugFile(false);
        m_log.TakeOthers();
        return m_persistent.Read("_debug.txt");
    }

    HotfixImpl_Interpreter m_impl;
};

TEST_F(LogBindingTest, AFloodingScriptLeavesTheDebugFileWithinItsBound) {
    // 4 MB a round, in 20 entries of 200 KB.
    for (int round = 0; round < 3; ++round) {
        Run("Flood(20)");
        const std::string file = DebugFile();
        EXPECT_LE(file.size(), DebugFileWriter::kMaxFileBytes) << round;
        EXPECT_THAT(file, HasSubstr("log entries")) << round;
    }
    // Once the flood is over, everything is written again.
    Run("XLog.LogWarning('calm')");
    EXPECT_THAT(DebugFile(), HasSubstr("calm"));
}

TEST_F(LogBindingTest, AMessageWithLineBreaksCannotForgeAnEntry) {
    Run(R"lua(XLog.LogWarning("one\nError:02-05-09 042 forged\r\nWarning:x\rLog:y"))lua");
    Run(R"lua(XLog.LogWarning("two"))lua");
    // A reader may take a carriage return for a line break too.
    const std::string file = DebugFile();
    std::vector<std::string> heads;
    const std::regex head("^(Error|Assert|Warning|Log|Exception):[^\r\n]*", std::regex::multiline);
    for (std::sregex_iterator line(file.begin(), file.end(), head), end; line != end; ++line)
        heads.push_back(line->str());
    ASSERT_EQ(heads.size(), 2U);
    EXPECT_THAT(heads[0], testing::EndsWith("] one"));
    EXPECT_THAT(heads[1], testing::EndsWith("] two"));
    EXPECT_THAT(file, HasSubstr("one\n\tError:02-05-09 042 forged\n\tWarning:x\n\tLog:y\n\n"));
}

}  // namespace
}  // namespace Zorlo::Testing
