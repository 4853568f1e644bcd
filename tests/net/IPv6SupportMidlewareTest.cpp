/*
 * Checks how a server address is paired with the address family used to reach it, and how socket
 * keep-alive settings are laid out in bytes. GetIPv6 appends "&&ipv4" or "&&ipv6" to the address,
 * and GetIPType splits that answer into the address and the family.
 */
#include <gmock/gmock.h>

#include "net/IPv6SupportMidleware.h"
#include "net/XSocketPipe.h"

namespace Zorlo {
namespace {

// An address that holds the separator shows how the answer is cut: only a second part that is exactly
// "ipv6" counts, and then the first part is the address.
TEST(IPv6SupportMidlewareTest, OnlyAnAddressWrittenForIPv6IsReachedOverIPv6) {
    const struct {
        const char* serverIp;
        const char* answer;
        const char* newServerIp;
        AddressFamily family;
    } cases[] = {
        {"127.0.0.1", "127.0.0.1&&ipv4", "127.0.0.1", AddressFamily::IPv4},
        {"::1", "::1&&ipv6", "::1", AddressFamily::IPv6},
        {"2001:db8::5", "2001:db8::5&&ipv6", "2001:db8::5", AddressFamily::IPv6},
        {"::ffff:10.0.0.1", "::ffff:10.0.0.1&&ipv6", "::ffff:10.0.0.1", AddressFamily::IPv6},
        {"game.example", "game.example&&ipv4", "game.example", AddressFamily::IPv4},
        {"", "&&ipv4", "", AddressFamily::IPv4},
        {"10.0.0.1&&ipv6", "10.0.0.1&&ipv6&&ipv4", "10.0.0.1", AddressFamily::IPv6},
        {"10.0.0.1&&&&ipv6", "10.0.0.1&&&&ipv6&&ipv4", "10.0.0.1&&&&ipv6", AddressFamily::IPv4},
        {"10.0.0.1&&&ipv6", "10.0.0.1&&&ipv6&&ipv4", "10.0.0.1&&&ipv6", AddressFamily::IPv4},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.serverIp);
        EXPECT_EQ(IPv6SupportMidleware::GetIPv6(each.serverIp, "8080"), each.answer);
        std::string newServerIp = "unset";
        // Starts from the wrong family, and from an address no case expects, so a result left
        // unwritten fails.
        AddressFamily family = each.family == AddressFamily::IPv4 ? AddressFamily::IPv6 : AddressFamily::IPv4;
        IPv6SupportMidleware::GetIPType(each.serverIp, "8080", newServerIp, family);
        EXPECT_EQ(newServerIp, each.newServerIp);
        EXPECT_EQ(family, each.family);
    }
}

TEST(XSocketPipeTest, AKeepAliveValueIsThreeLittleEndianInts) {
    // 30000 is 0x7530, so 0x30 comes first; -2 is written in two's complement.
    EXPECT_THAT(XSocketPipe::KeepAlive(1, 30000, -2),
                testing::ElementsAre(0x01, 0, 0, 0, 0x30, 0x75, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF));
}

}  // namespace
}  // namespace Zorlo
