#include "assets/update/WebTask.h"

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "assets/update/TransferThreads.h"
#include "engine/base/Errors.h"
#include "engine/base/ProcessWide.h"
#include "engine/base/ScopeExit.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Time.h"
#include "framework/core/tasks/WaitForDone.h"

namespace Zorlo::WebTask {

namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";

bool IsUnreserved(unsigned char letter) {
    return (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z') ||
           (letter >= '0' && letter <= '9') || letter == '-' || letter == '.' || letter == '_' ||
           letter == '~';
}

Engine::Clock::Duration Now() { return Engine::Time::GetClock().Elapsed(); }

struct Received {
    Answer answer;
    // Written and read on the transfer's thread only.
    bool isTooLarge = false;
    bool isLate = false;
    // The overall time-out counts from when a thread takes the request, not while it waits for one.
    Engine::Clock::Duration deadline{};
};

/// The threads that requests run on: at most kPoolThreads, each taking the waiting requests in turn and
/// ending when none is left. They are the process's transfer threads, which are stopped and joined at exit.
class Pool {
public:
    static Pool& Instance() { return ProcessWide<Pool>(); }

    Pool() { (void)TransferThreads::Instance(); }
    /// The requests that still run or wait end soon after; the transfer threads join them.
    ~Pool() { *m_state->closing = true; }

    std::shared_ptr<std::atomic<bool>> Closing() const { return m_state->closing; }

    /// False when kMaxWaitingRequests already wait.
    bool Start(std::function<void()> request) {
        const std::scoped_lock lock(m_state->lock);
        if (m_state->waiting.size() >= kMaxWaitingRequests)
            return false;
        m_state->waiting.push_back(std::move(request));
        if (m_state->threads < kPoolThreads) {
            ++m_state->threads;
            TransferThreads::Instance().Start([state = m_state] { Work(*state); },
                                              [closing = m_state->closing] { *closing = true; });
        }
        return true;
    }

private:
    struct State {
        std::mutex lock;  ///< Guards what follows.
        std::deque<std::function<void()>> waiting;
        int threads = 0;
        /// Makes every request that runs or waits end at once.
        std::shared_ptr<std::atomic<bool>> closing = std::make_shared<std::atomic<bool>>(false);
    };

    static void Work(State& state) {
        for (;;) {
            std::function<void()> request;
            {
                const std::scoped_lock lock(state.lock);
                if (state.waiting.empty()) {
                    --state.threads;
                    return;
                }
                request = std::move(state.waiting.front());
                state.waiting.pop_front();
            }
            request();
        }
    }

    std::shared_ptr<State> m_state = std::make_shared<State>();
};

}  // namespace

Task Perform(WebRequest::Request request, std::shared_ptr<Answer> answer) {
    if (!answer)
        throw NullError("WebTask needs an answer");
    if (request.body.size() > kMaxBodySize) {
        answer->response = {};
        answer->response.error = "The request is larger than " + std::to_string(kMaxBodySize) + " bytes";
        co_return;
    }
    const auto done = std::make_shared<WaitForDone>();
    const auto stopped = std::make_shared<std::atomic<bool>>(false);
    // The transfer writes into an answer of its own, which the task copies only once the transfer has ended.
    const auto received = std::make_shared<Received>();
    if (request.idleTimeout.count() <= 0 || request.idleTimeout > kIdleTimeout)
        request.idleTimeout = kIdleTimeout;
    if (request.connectTimeout.count() <= 0 || request.connectTimeout > kIdleTimeout)
        request.connectTimeout = kIdleTimeout;
    request.isStopped = [stopped, received, closing = Pool::Instance().Closing()] {
        if (Now() >= received->deadline)
            received->isLate = true;
        return stopped->load() || closing->load() || received->isLate;
    };
    request.onData = [received](ByteSpan piece) {
        if (piece.size() > kMaxBodySize - received->answer.body.size()) {
            received->isTooLarge = true;
            return false;
        }
        received->answer.body.append(reinterpret_cast<const char*>(piece.data()), piece.size());
        return true;
    };
    const bool isTaken = Pool::Instance().Start([request = std::move(request), received, done] {
        WebRequest::Response& response = received->answer.response;
        received->deadline = Now() + kTotalTimeout;
        response = WebRequest::Perform(request);
        // A bound that the request met is a failure of its own, not a stop that somebody asked for.
        if (received->isTooLarge || received->isLate) {
            response.stopped = false;
            response.error = received->isTooLarge
                                 ? "The answer is larger than " + std::to_string(kMaxBodySize) + " bytes"
                                 : "No end after " + std::to_string(kTotalTimeout.count()) + " ms";
        }
        done->Done();
    });
    if (!isTaken) {
        answer->response = {};
        answer->response.error = "Too many requests are waiting";
        co_return;
    }
    // Runs also when the task is stopped while it waits, and then ends the transfer.
    const ScopeExit stopTransfer([stopped] { *stopped = true; });
    co_yield Wait(done);
    *answer = std::move(received->answer);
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
