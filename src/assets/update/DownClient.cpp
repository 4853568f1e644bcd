/*
 * Performs web requests, either on a transfer thread while a task waits, or directly on the
 * caller's thread. A task form checks its slot, starts the fetch and yields on a WaitForDone; the
 * completion, on the fetch's thread, fills the slot and only then calls Done. The callback forms
 * wrap the task forms and read the slot once the task is over. All of them go through one Download
 * function, which sets the time limits and caps the length of the body.
 */
#include "assets/update/DownClient.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>

#include "assets/update/TransferThreads.h"
#include "assets/update/WebRequest.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/log/XLog.h"
#include "framework/core/tasks/WaitForDone.h"

namespace Zorlo {

namespace fs = std::filesystem;

namespace {

/// The web client of these fetches: every request gives up after kTimeoutMS without an answer or without
/// data. Each fetch runs on a thread of its own, which also reports the completion; one stopped at exit
/// fails.
class _WebClient {
public:
    using Completion = std::function<void(const WebRequest::Response& response, Bytes body)>;

    /// `sink` takes the body instead of memory; false from it fails the fetch.
    static void DownloadAsync(std::string url, DownClient::ProgressCallback progress, Completion completion,
                              std::function<bool(ByteSpan)> sink = {}) {
        // Shared by the running job and the function that stops it, since either may be the last
        // to let go of it.
        const auto stopped = std::make_shared<std::atomic<bool>>(false);
        // The captures are evaluated here, so the certificate's path is read on the calling thread
        // and the job works on its own copy.
        TransferThreads::Instance().Start(
            [url = std::move(url), certificateFile = GameConst::Current().webCertificateFile,
             progress = std::move(progress), completion = std::move(completion), sink = std::move(sink),
             stopped] {
                Bytes body;
                WebRequest::Response response = Download(url, certificateFile, progress, body, sink,
                                                         [stopped] { return stopped->load(); });
                // The completions log and pass on `error`, so a request cut short at exit needs a
                // text. Both flags are tested so that a request that was not cut short keeps its
                // own outcome even if exit has begun.
                if (*stopped && response.stopped && response.error.empty())
                    response.error = "Stopped at exit";
                completion(response, std::move(body));
            },
            [stopped] { *stopped = true; });
    }

    // Blocks until the request has ended, which is why onData may hold references to the arguments
    // and locals. With a sink, `body` stays empty.
    static WebRequest::Response Download(const std::string& url, const std::string& certificateFile,
                                         const DownClient::ProgressCallback& progress, Bytes& body,
                                         const std::function<bool(ByteSpan)>& sink = {},
                                         std::function<bool()> isStopped = {}) {
        WebRequest::Request request;
        request.url = url;
        request.certificateFile = certificateFile;
        request.isStopped = std::move(isStopped);
        request.idleTimeout = std::chrono::milliseconds(DownClient::kTimeoutMS);
        request.leastBytesPerSecond = WebRequest::kLeastBytesPerSecond;
        request.speedStretch = WebRequest::kSpeedStretch;
        request.connectTimeout = std::chrono::milliseconds(DownClient::kTimeoutMS);
        int64_t received = 0;
        bool tooLong = false;
        request.onData = [&](ByteSpan piece) {
            // The length is checked before the piece is passed on, so the piece that goes over is
            // neither reported nor stored. The cap is 33,554,432 bytes: an answer of exactly that
            // length passes, and one byte more fails.
            received += static_cast<int64_t>(piece.size());
            if (received > DownClient::kMaxBodyBytes) {
                tooLong = true;
                return false;
            }
            if (progress)
                progress(received);
            if (sink)
                return sink(piece);
            body.insert(body.end(), piece.begin(), piece.end());
            return true;
        };
        WebRequest::Response response = WebRequest::Perform(request);
        // It was onData that broke off the request, so the outcome is turned from a stop into a
        // failure with a text of its own. The part already received is thrown away.
        if (tooLong) {
            body.clear();
            response.stopped = false;
            response.error =
                "The answer is longer than " + std::to_string(DownClient::kMaxBodyBytes) + " bytes";
        }
        return response;
    }
};

/// What the waiting task and the fetch's thread share.
struct Fetch {
    // A copy of Fetch goes into the completion and shares both pointers, so the fetch's thread can
    // still finish if the waiting task is gone by then.
    DownClient::Slot result;
    std::shared_ptr<WaitForDone> wait = std::make_shared<WaitForDone>();
};

// Called before a fetch starts, because the completion dereferences the slot on another thread,
// where the caller could no longer be told.
TaskResult& Require(const DownClient::Slot& result) {
    if (!result)
        throw NullError("DownClient needs a result slot");
    return *result;
}

}  // namespace

Task DownClient::DownloadString(std::string url, Slot result) {
    Require(result);
    const Fetch fetch{result};
    _WebClient::DownloadAsync(url, {}, [fetch, url](const WebRequest::Response& response, Bytes body) {
        if (!response.Succeeded()) {
            XLog::LogError(url + " " + response.error);
            fetch.result->Error = response.error;
        } else {
            // AsText gives a view of `body`, which ends with this call, so the text is copied.
            fetch.result->SetResult(std::string(AsText(body)));
        }
        // Must come last: Done lets the waiting task go on, and its caller then reads the slot.
        fetch.wait->Done();
    });
    co_yield Wait(fetch.wait);
}

Task DownClient::DownloadData(std::string url, Slot result, ProgressCallback progress) {
    Require(result);
    const Fetch fetch{result};
    _WebClient::DownloadAsync(url, std::move(progress),
                              [fetch](const WebRequest::Response& response, Bytes body) {
                                  if (!response.Succeeded()) {
                                      XLog::LogError(response.error);
                                      fetch.result->Error = response.error;
                                  } else {
                                      // Moves the body into the slot, which avoids copying up to
                                      // 32 MB.
                                      fetch.result->SetResult(std::move(body));
                                  }
                                  fetch.wait->Done();
                              });
    co_yield Wait(fetch.wait);
}

// The data goes to the temporary file first, "a/b.bin.tmp" for "a/b.bin", and takes the real name
// only when it is complete. A fetch that fails midway therefore leaves an older file of that name
// as it was.
Task DownClient::DownloadFile(std::string url, std::string fileName, Slot result) {
    Require(result);
    const Fetch fetch{result};
    const std::string temporary = fileName + std::string(kTemporarySuffix);
    std::error_code ignored;  // A folder that cannot be made fails the fetch when the file is opened.
    fs::create_directories(fs::path(fileName).parent_path(), ignored);
    fs::remove(temporary, ignored);

    // The sink and the completion use the same stream. It is held by pointer because std::function
    // needs callables that can be copied, and a stream cannot be.
    auto file = std::make_shared<std::ofstream>();
    // Opens the file with the first piece, on the fetch's thread. If opening or writing fails, the
    // stream turns false and that ends the fetch.
    auto sink = [file, temporary](ByteSpan piece) {
        if (!file->is_open())
            file->open(temporary, std::ios::binary | std::ios::trunc);
        file->write(reinterpret_cast<const char*>(piece.data()), static_cast<std::streamsize>(piece.size()));
        return static_cast<bool>(*file);
    };
    auto completion = [fetch, file, temporary, fileName](const WebRequest::Response& response, Bytes) {
        const bool opened = file->is_open();
        // Closing writes out what is still buffered and may fail itself, so it comes before the
        // test and the rename.
        file->close();
        std::error_code error;
        if (response.Succeeded() && !file->fail()) {
            if (!opened)
                std::ofstream(temporary, std::ios::binary | std::ios::trunc);  // An empty resource.
            fs::rename(temporary, fileName, error);
        }
        if (!response.Succeeded() || file->fail() || error) {
            // The request's own text goes first, then that of the rename; if neither has one, it
            // was the writing that failed. The text is taken before `error` is used again for the
            // removal.
            const std::string message = !response.error.empty() ? response.error
                                        : error                 ? error.message()
                                                                : "Cannot write " + temporary;
            XLog::LogError(message);
            fs::remove(temporary, error);
            fetch.result->Error = message;
        } else {
            fetch.result->SetResult(true);
        }
        fetch.wait->Done();
    };
    _WebClient::DownloadAsync(std::move(url), {}, std::move(completion), std::move(sink));
    co_yield Wait(fetch.wait);
}

namespace {

// Runs `then` after the fetch task has ended, so the slot is filled, with a result or an error, by
// the time it is read.
Task FetchThen(Task fetch, Action then) {
    co_yield fetch;
    then();
}

}  // namespace

// Passing a slot selects the task form, so this does not call itself. The lambda shares the slot
// and keeps it alive until the callback has run. Without a callback the fetch still takes place.
void DownClient::DownloadString(std::string url, ResultCallback<std::string> callback) {
    const auto result = std::make_shared<TaskResult>();
    XInterface::StartTask(FetchThen(DownloadString(std::move(url), result), [result, callback] {
        if (callback)
            callback(result->IsError() ? std::nullopt : std::optional(result->GetResult<std::string>()));
    }));
}

void DownClient::DownloadBytes(std::string url, ResultCallback<Bytes> callback) {
    const auto result = std::make_shared<TaskResult>();
    XInterface::StartTask(FetchThen(DownloadData(std::move(url), result), [result, callback] {
        if (callback)
            callback(result->IsError() ? std::nullopt : std::optional(result->GetResult<Bytes>()));
    }));
}

void DownClient::DownloadFile(std::string url, std::string fileName, FileCallback callback) {
    const auto result = std::make_shared<TaskResult>();
    XInterface::StartTask(
        FetchThen(DownloadFile(std::move(url), std::move(fileName), result), [result, callback] {
            // The result is read only if there is no error, as a failed fetch has set none.
            if (callback)
                callback(!result->IsError() && result->GetResult<bool>());
        }));
}

std::optional<Bytes> DownClient::DownloadDataInBackground(const std::string& url,
                                                          std::optional<std::string>& errorMessage,
                                                          ProgressCallback progress) {
    // Each caller has a request of its own, so callers on several threads do not meet.
    Bytes body;
    // No stop function is given, so the call returns only when the request ends by itself or meets
    // one of its limits. Unlike the task forms, it leaves logging to the caller.
    const WebRequest::Response response =
        _WebClient::Download(url, GameConst::Current().webCertificateFile, progress, body);
    if (!response.Succeeded()) {
        errorMessage = response.error;
        return std::nullopt;
    }
    // Clears the text of an earlier attempt, so a caller that retries with the same variable does
    // not mistake success for failure.
    errorMessage.reset();
    return body;
}

}  // namespace Zorlo
