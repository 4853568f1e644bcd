#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "hotfix/DebugService.h"
#include "hotfix/HotfixFixture.h"

namespace Zorlo {
namespace {

using namespace testing;

constexpr std::string_view kLoop = R"lua(
local Loop = class("ZHotfix.Loop")
function Loop.Sum(n)
    local total = 0
    for i = 1, n do
        total = total + i
    end
    return total
end
)lua";

/// The tool's end: a blocking socket to the service, read a line at a time.
class Tool {
public:
    explicit Tool(uint16_t port) : m_socket(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(connect(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    }
    ~Tool() { close(m_socket); }

    void Say(const std::string& text) {
        ASSERT_EQ(send(m_socket, text.data(), text.size(), 0), std::ssize(text));
    }

    std::string Line() {
        std::string line;
        char c = 0;
        while (recv(m_socket, &c, 1, 0) == 1 && c != '\n')
            line += c;
        return line;
    }

private:
    int m_socket;
};

class DebugServiceTest : public Testing::HotfixTest {
protected:
    DebugServiceTest() {
        Load(kLoop);
        m_service = DebugService::Start(Domain(), 0);  // Any free port: the game's own is for a developer.
    }

    int32_t Sum(int32_t n) {
        return std::any_cast<int32_t>(m_impl.Invoke("ZHotfix.Loop", "Sum", {}, std::vector<std::any>{n}));
    }

    std::unique_ptr<DebugService> m_service;
};

TEST_F(DebugServiceTest, ABreakpointStopsTheLineAndTheToolSeesTheStackThenLetsItGoOn) {
    ASSERT_NE(m_service, nullptr);
    Tool tool(m_service->Port());
    tool.Say("stack\ncontinue\nbreak zhotfix.bytes:6\nfly\n");
    m_service->Poll();
    EXPECT_EQ(tool.Line(), "running");
    EXPECT_EQ(tool.Line(), "running");
    EXPECT_EQ(tool.Line(), "breakpoint zhotfix.bytes:6");
    EXPECT_EQ(tool.Line(), "unknown command");

    // Sent ahead: the stop reads them while it holds the main thread.
    // Sent ahead: each stop reads what it needs while it holds the main thread. Line 6 runs three times.
    tool.Say("stack\ncontinue\ncontinue\ncontinue\n");
    EXPECT_EQ(Sum(3), 6);
    EXPECT_EQ(tool.Line(), "paused zhotfix.bytes:6");
    EXPECT_THAT(tool.Line(), AllOf(StartsWith("zhotfix.bytes:6: in function"), HasSubstr(" | ")));
    for (int stop = 0; stop < 2; ++stop) {
        EXPECT_EQ(tool.Line(), "continuing");
        EXPECT_EQ(tool.Line(), "paused zhotfix.bytes:6");
    }
    EXPECT_EQ(tool.Line(), "continuing");
}

TEST_F(DebugServiceTest, WithoutTheDebugFlagNothingListens) { EXPECT_EQ(m_impl.Debugger(), nullptr); }

}  // namespace
}  // namespace Zorlo
