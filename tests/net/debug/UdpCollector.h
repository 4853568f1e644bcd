/// A log collector on a real UDP socket of the loopback interface, for the tests of what sends to one.
#pragma once

#include <asio/io_context.hpp>
#include <asio/ip/udp.hpp>

#include <array>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace Zorlo::Testing {

class UdpCollector {
public:
    UdpCollector() : m_socket(m_context, asio::ip::udp::endpoint(asio::ip::address_v4::loopback(), 0)) {}

    int32_t Port() const { return m_socket.local_endpoint().port(); }

    /// The datagrams that have arrived, each as its text.
    std::vector<std::string> Take() {
        std::vector<std::string> lines;
        std::array<char, 65536> buffer{};
        asio::error_code error;
        m_socket.non_blocking(true);
        for (int idle = 0; idle < 50;) {
            const size_t size = m_socket.receive(asio::buffer(buffer), 0, error);
            if (error == asio::error::would_block) {
                ++idle;
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                continue;
            }
            lines.emplace_back(buffer.data(), size);
        }
        return lines;
    }

private:
    asio::io_context m_context;
    asio::ip::udp::socket m_socket;
};

/// The comma-separated fields of a line.
inline std::vector<std::string> FieldsOf(const std::string& line) {
    std::vector<std::string> fields;
    for (size_t start = 0;;) {
        const size_t comma = line.find(',', start);
        fields.push_back(line.substr(start, comma - start));
        if (comma == std::string::npos)
            return fields;
        start = comma + 1;
    }
}

}  // namespace Zorlo::Testing
