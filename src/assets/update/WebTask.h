/// One web transfer for code on the main thread: the transfer runs on a thread of its own while a resumable
/// task waits for it, and the task's next step reads the answer.
///
///     const auto answer = std::make_shared<WebTask::Answer>();
///     co_yield WebTask::Perform(std::move(request), answer);
///     if (answer->response.Succeeded()) ... answer->body ...
///
/// A task that is stopped while it waits asks its transfer to stop; the transfer keeps its own copy of the
/// request and of the answer, so nothing that it touches goes away under it.
#pragma once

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
