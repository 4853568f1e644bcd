/// Chooses the address family of a server before each connect try. The platform may answer a server address
/// with another one, and tell whether it is to be reached over IPv6.
#pragma once

#include <string>

namespace Zorlo {

enum class AddressFamily { IPv4, IPv6 };

namespace IPv6SupportMidleware {

/// The address to connect to and its family: IPv4 and the address as it is, unless the platform's answer
/// says "ipv6", in which case its address and IPv6.
void GetIPType(const std::string& serverIp, const std::string& serverPorts, std::string& newServerIp,
               AddressFamily& mIPType);

/// The platform's answer: an address, "&&", and its kind. The desktop has no such query, so this is the
/// address itself, with "ipv6" when it is written as an IPv6 address and "ipv4" otherwise.
std::string GetIPv6(const std::string& mHost, const std::string& mPort);

}  // namespace IPv6SupportMidleware

}  // namespace Zorlo
