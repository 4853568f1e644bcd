/// One web request for code on the main thread: the transfer runs on a thread of a small shared pool while
/// a resumable task waits for it, and the task's next step reads the answer.
///
///     const auto answer = std::make_shared<WebTask::Answer>();
///     co_yield WebTask::Perform(std::move(request), answer);
///     if (answer->response.Succeeded()) ... answer->body ...
///
/// Every request is bounded: what it sends and what it keeps of the answer, how long it may wait for data
/// (connecting included) and how long it may take in all, and how many requests run or wait at once. Past
/// any bound it fails, and the error says which. A task that is stopped while it waits asks its transfer to
/// stop; the transfer keeps its own copy of the request and of the answer, so nothing that it touches goes
/// away under it.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "assets/update/WebRequest.h"
#include "engine/tasks/Task.h"

namespace Zorlo::WebTask {

struct Answer {
    WebRequest::Response response;
    std::string body;
};

/// The most that a request sends, and the most that it keeps of an answer.
inline constexpr size_t kMaxBodySize = size_t{1} << 20;
/// A request gives up when nothing has arrived for this long from its start, or since the last data; a
/// request that asks for a shorter wait keeps its own. Connecting, with its secure handshake, has as long.
inline constexpr std::chrono::milliseconds kIdleTimeout{15'000};
/// A request gives up when it has not ended this long after it started, however its answer trickles in.
inline constexpr std::chrono::milliseconds kTotalTimeout{60'000};
/// The threads of the pool: at most this many requests run at once.
inline constexpr int kPoolThreads = 4;
/// At most this many requests wait for a thread; one more fails at once.
inline constexpr size_t kMaxWaitingRequests = 32;

/// Fills `answer` and ends once the transfer has. `request.onData` and `request.isStopped` are the task's
/// own and are replaced.
Task Perform(WebRequest::Request request, std::shared_ptr<Answer> answer);

/// The text with every byte but ASCII letters, digits and "-._~" as "%XX": a value that a query or a form
/// carries as it is.
std::string Escape(std::string_view text);

/// A form's fields as "application/x-www-form-urlencoded" text, in the order given.
std::string FormBody(const std::vector<std::pair<std::string, std::string>>& fields);

inline constexpr std::string_view kFormContentType = "application/x-www-form-urlencoded";

}  // namespace Zorlo::WebTask
