/*
 * Follows log lines from XLog through DebugClient to a real loopback socket. The fixture fixes the
 * frame and the clock and installs DebugClient::Open as the collector factory before XLog starts,
 * so the tests can compare whole lines, time stamp and frame included. The rounding of time stamps
 * is checked directly, without sending.
 */
#include <ctime>

#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "framework/core/log/XLog.h"
#include "net/debug/DebugClient.h"
#include "net/debug/UdpCollector.h"
#include "support/Fixtures.h"

namespace Zorlo {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

class DebugClientTest : public Testing::EngineTest {
protected:
    /// Frame 12, at 14:05:09.042 local time.
    DebugClientTest() {
        StepFrames(12);
        std::tm local{.tm_sec = 9, .tm_min = 5, .tm_hour = 14, .tm_mday = 1, .tm_year = 120, .tm_isdst = -1};
        // The zone's own rules decide on summer time, as tm_isdst is -1. The 42 ms go to the clock
        // alone, so m_now stays a whole second for LocalSeconds.
        m_now = std::chrono::system_clock::from_time_t(std::mktime(&local));
        Clock().SetNow(m_now + 42ms);
        XLog::CollectorFactory() = Bind<&DebugClient::Open>();
        XLog::Init("app", kAllLogLevels, {Programmer::SYS}, LogSetting::NONE);
    }
    ~DebugClientTest() override { XLog::SaveAndQuit(); }

    /// The local wall-clock seconds since 1970 of the moment set above, worked out from the zone's offset.
    int64_t LocalSeconds() const {
        const std::time_t seconds = std::chrono::system_clock::to_time_t(m_now);
        std::tm local{};
        localtime_r(&seconds, &local);
        // In a zone eight hours ahead, 14:05:09 local is 06:05:09 UTC, and adding 28800 restores
        // the local reading.
        return seconds + local.tm_gmtoff;
    }

    Engine::Clock::WallTime m_now;
    Testing::UdpCollector m_collector;
};

TEST_F(DebugClientTest, TheCollectorHearsTheDeviceAndThenEachLineAsLog) {
    XLog::OpenUdp("127.0.0.1", m_collector.Port());
    XLog::LogError("x, with a comma");
    XLog::LogError(Programmer::DEV2, "filtered out");
    m_log.TakeErrors();

    const std::vector<std::string> lines = m_collector.Take();
    // The DEV2 line is not among them, because Init lists only SYS.
    ASSERT_EQ(lines.size(), 2U);
    const std::vector<std::string> device = Testing::FieldsOf(lines[0]);
    ASSERT_EQ(device.size(), 38U) << lines[0];
    const std::string runId = std::to_string(LocalSeconds());
    EXPECT_EQ(device[0], "Device");
    EXPECT_EQ(device[1], runId);
    EXPECT_EQ(device[2], "Zorlo");
    EXPECT_EQ(device[3], "Android");
    EXPECT_EQ(device[4], Engine::Device().deviceUniqueIdentifier);
    EXPECT_EQ(device.back(), std::to_string(Engine::Device().systemMemoryMB));
    // The text's own comma is sent unescaped, so the line is compared whole instead of being split
    // with FieldsOf.
    EXPECT_EQ(lines[1],
              "Log,999999," + runId + "," + runId + ",LOG,ERROR SYS 14-05-09 042 [12] x, with a comma");
}

TEST_F(DebugClientTest, AnUnreachableCollectorLosesLinesQuietly) {
    XLog::OpenUdp("no-such-host.invalid", 9);
    XLog::LogError("lost");
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre("ERROR SYS 14-05-09 042 [12] lost"));

    DebugClient never;
    never.Close();
    never.Send("nowhere");
    EXPECT_THAT(m_collector.Take(), IsEmpty());
}

TEST_F(DebugClientTest, ATimeStampRoundsHalfSecondsToTheEvenOne) {
    using std::chrono::local_days;
    const LocalTime epoch = local_days(std::chrono::year(1970) / std::chrono::January / 1);
    // 1.5 s and 2.5 s both give 2, while one microsecond past 2.5 s gives 3. Below zero the rule
    // is the same: -0.5 s gives 0 and -1.5 s gives -2.
    const std::pair<std::chrono::microseconds, int64_t> cases[] = {{1'499'999us, 1}, {1'500'000us, 2},
                                                                   {2'500'000us, 2}, {2'500'001us, 3},
                                                                   {-500'000us, 0},  {-1'500'000us, -2}};
    for (const auto& [since, seconds] : cases)
        EXPECT_EQ(DebugClient::DateTimeToUnixTimestamp(epoch + since), seconds) << since.count();
}

}  // namespace
}  // namespace Zorlo
