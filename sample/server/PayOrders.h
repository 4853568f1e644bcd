/// The order server of the platform's SDK, as far as the sample needs one: it takes a pay order as a form,
/// checks its signature with the application key that it shares with the game, and answers with an order
/// number, or refuses. Without a key it refuses every order.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace httplib {
class Server;
}

namespace Zorlo::SampleServer {

class PayOrders {
public:
    static constexpr const char* kPath = "/pay/order";

    explicit PayOrders(std::string appKey) : m_appKey(std::move(appKey)) {}

    /// Answers posts to kPath on `server`, on its threads.
    void AddTo(httplib::Server& server);

    /// The JSON answer to a form's fields: "state" 1 with "data" holding "orderID" and "extension", or
    /// "state" 0.
    std::string Answer(const std::multimap<std::string, std::string>& form);

    /// The signature that an order of these fields must carry, computed as the order server does: the
    /// fields' text with the key appended, escaped one UTF-16 unit at a time, then MD5. None for a text
    /// that is no UTF-8.
    static std::optional<std::string> Signature(const std::multimap<std::string, std::string>& form,
                                                const std::string& appKey);

private:
    std::string m_appKey;
    std::atomic<int64_t> m_lastOrder = 0;
};

}  // namespace Zorlo::SampleServer
