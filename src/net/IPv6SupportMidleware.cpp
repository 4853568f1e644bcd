#include "net/IPv6SupportMidleware.h"

#include <asio/ip/address_v6.hpp>

#include <vector>

#include "framework/core/log/XLog.h"

namespace Zorlo::IPv6SupportMidleware {

namespace {

constexpr std::string_view kSeparator = "&&";
constexpr std::string_view kIPv6 = "ipv6";
constexpr std::string_view kIPv4 = "ipv4";

/// Every part between separators, the empty ones too.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t found; (found = text.find(kSeparator, start)) != std::string::npos;
         start = found + kSeparator.size())
        parts.push_back(text.substr(start, found - start));
    parts.push_back(text.substr(start));
    return parts;
}

}  // namespace

void GetIPType(const std::string& serverIp, const std::string& serverPorts, std::string& newServerIp,
               AddressFamily& mIPType) {
    mIPType = AddressFamily::IPv4;
    newServerIp = serverIp;
    try {
        const std::string answer = GetIPv6(serverIp, serverPorts);
        if (answer.empty())
            return;
        const std::vector<std::string> parts = Split(answer);
        if (parts.size() >= 2 && parts[1] == kIPv6) {
            newServerIp = parts[0];
            mIPType = AddressFamily::IPv6;
        }
    } catch (const std::exception& error) {
        XLog::LogError("GetIPv6 error:", error);
    }
}

std::string GetIPv6(const std::string& mHost, const std::string&) {
    std::error_code notIPv6;
    (void)asio::ip::make_address_v6(mHost, notIPv6);
    return mHost + std::string(kSeparator) + std::string(notIPv6 ? kIPv4 : kIPv6);
}

}  // namespace Zorlo::IPv6SupportMidleware
