#include "assets/update/WebTask.h"

#include <atomic>
#include <memory>

#include "assets/update/TransferThreads.h"
#include "engine/base/Errors.h"
#include "engine/base/ScopeExit.h"
#include "framework/core/tasks/WaitForDone.h"

namespace Zorlo::WebTask {

namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";

bool IsUnreserved(unsigned char letter) {
    return (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z') ||
           (letter >= '0' && letter <= '9') || letter == '-' || letter == '.' || letter == '_' ||
           letter == '~';
}

}  // namespace

Task Perform(WebRequest::Request request, std::shared_ptr<Answer> answer) {
    if (!answer)
        throw NullError("WebTask needs an answer");
    const auto done = std::make_shared<WaitForDone>();
    const auto stopped = std::make_shared<std::atomic<bool>>(false);
    // The transfer writes into an answer of its own, which the task copies only once the transfer has ended.
    const auto received = std::make_shared<Answer>();
    request.isStopped = [stopped] { return stopped->load(); };
    request.onData = [received](ByteSpan piece) {
        received->body.append(reinterpret_cast<const char*>(piece.data()), piece.size());
        return true;
    };
    TransferThreads::Instance().Start(
        [request = std::move(request), received, done] {
            received->response = WebRequest::Perform(request);
            done->Done();
        },
        [stopped] { *stopped = true; });
    // Runs also when the task is stopped while it waits, and then ends the transfer.
    const ScopeExit stopTransfer([stopped] { *stopped = true; });
    co_yield Wait(done);
    *answer = std::move(*received);
}

std::string Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char letter : text) {
        const auto byte = static_cast<unsigned char>(letter);
        if (IsUnreserved(byte)) {
            out += letter;
        } else {
            out += '%';
            out += kHexDigits[byte >> 4];
            out += kHexDigits[byte & 0xF];
        }
    }
    return out;
}

std::string FormBody(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty())
            body += '&';
        body += Escape(name) + '=' + Escape(value);
    }
    return body;
}

}  // namespace Zorlo::WebTask
