/// The pay-order request: before a purchase goes to the platform's SDK, the SDK's order server is asked for
/// an order number with one signed form post. On acceptance the order number and the server's extension
/// data are written into the caller's record, which then goes back through the caller's callback; a failure
/// is logged and goes to the caller's failure callback, when it gave one. The server's address and the
/// application key come from the caller. The request has the bounds of every web task: what it keeps of the
/// answer, and how long it waits.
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
/// Takes the record and why the order was not taken.
using FailCallback = Delegate<void(std::shared_ptr<SDKPayParams>, const std::string& reason)>;

/// The order server gives up on an answer after this long without data.
inline constexpr int32_t kAnswerTimeoutMs = 15'000;
/// The most of an answer that the log shows; the rest is told by its size.
inline constexpr size_t kLoggedAnswerSize = 1024;

/// The answer as a log line shows it: at most kLoggedAnswerSize bytes, then how long it was.
std::string LoggedAnswer(std::string_view answer);

/// The signature of the order's fields: the MD5 of the escaped "userID=...&...&extension=..." text with the
/// key appended directly. The server computes the same over what it received.
std::string GenerateSign(const SDKText& userID, const SDKPayParams& data, std::string_view appkey);

/// Starts the request on `owner` and returns at once. `login` is the last authentication's result, null
/// when nobody has logged in, which ends the request before anything is sent.
void Start(Engine::Component& owner, std::string url, std::string appkey, std::shared_ptr<SDKPayParams> data,
           Callback callback, const SDKLoginResult* login, FailCallback onFail = nullptr);

/// The request itself, for a caller that runs it its own way.
Task Request(std::string url, std::string appkey, std::shared_ptr<SDKPayParams> data, Callback callback,
             std::optional<SDKLoginResult> login, FailCallback onFail = nullptr);

}  // namespace PayOrder

}  // namespace Zorlo
