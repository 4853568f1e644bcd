/// The pay-order request: before a purchase goes to the platform's SDK, the SDK's order server is asked for
/// an order number with one signed form post. On acceptance the order number and the server's extension
/// data are written into the caller's record, which then goes back through the caller's callback; a failure
/// is logged and calls nothing back. The server's address and the application key come from the caller.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Delegate.h"
#include "engine/tasks/Task.h"
#include "sdk/SDKRecords.h"

namespace Zorlo {

namespace Engine {
class Component;
}

namespace PayOrder {

/// Takes the very record that the request was given.
using Callback = Delegate<void(std::shared_ptr<SDKPayParams>)>;

/// The order server gives up on an answer after this long without data.
inline constexpr int32_t kAnswerTimeoutMs = 15'000;

/// The signature of the order's fields: the MD5 of the escaped "userID=...&...&extension=..." text with the
/// key appended directly. The server computes the same over what it received.
std::string GenerateSign(const SDKText& userID, const SDKPayParams& data, std::string_view appkey);

/// Starts the request on `owner` and returns at once. `login` is the last authentication's result, null
/// when nobody has logged in, which ends the request before anything is sent.
void Start(Engine::Component& owner, std::string url, std::string appkey, std::shared_ptr<SDKPayParams> data,
           Callback callback, const SDKLoginResult* login);

/// The request itself, for a caller that runs it its own way.
Task Request(std::string url, std::string appkey, std::shared_ptr<SDKPayParams> data, Callback callback,
             std::optional<SDKLoginResult> login);

}  // namespace PayOrder

}  // namespace Zorlo
