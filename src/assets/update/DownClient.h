/// Short fetches of a small resource (the version file, the server's manifest) as text, bytes or a file. Each
/// gives up after kTimeoutMS without a connection or without data, and fails an answer longer than
/// kMaxBodyBytes. The task forms run on the main thread and complete a TaskResult: its result, or its Error.
///
///     const auto version = std::make_shared<TaskResult>();
///     co_yield DownClient::DownloadString(address, version);
///     if (!version->IsError()) ...
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/base/Bytes.h"
#include "engine/base/Delegate.h"
#include "engine/tasks/Task.h"
#include "framework/core/tasks/TaskResult.h"

namespace Zorlo {

class DownClient {
public:
    using Slot = std::shared_ptr<TaskResult>;
    /// Bytes received so far; called on the fetch's own thread.
    using ProgressCallback = Delegate<void(int64_t receivedBytes)>;
    template <class T>
    using ResultCallback = Delegate<void(std::optional<T>)>;
    using FileCallback = Delegate<void(bool success)>;

    static constexpr int32_t kTimeoutMS = 3000;
    /// Far above any manifest that the update reads, which it caps itself once inflated.
    static constexpr int64_t kMaxBodyBytes = int64_t{32} << 20;
    static constexpr std::string_view kTemporarySuffix = ".tmp";

    /// The result is a std::string.
    static Task DownloadString(std::string url, Slot result);
    /// The result is Bytes.
    static Task DownloadData(std::string url, Slot result, ProgressCallback progress = {});
    /// Writes beside `fileName` and renames; the result is true.
    static Task DownloadFile(std::string url, std::string fileName, Slot result);

    /// These start the task, which then calls back on the main thread: none for a failure.
    static void DownloadString(std::string url, ResultCallback<std::string> callback);
    static void DownloadFile(std::string url, std::string fileName, FileCallback callback);
    /// For Bytes and std::string; any other type does nothing.
    template <class T>
    static void DownloadData(std::string url, ResultCallback<T> callback) {
        if constexpr (std::is_same_v<T, Bytes>)
            DownloadBytes(std::move(url), std::move(callback));
        else if constexpr (std::is_same_v<T, std::string>)
            DownloadString(std::move(url), std::move(callback));
    }

    /// Blocks the calling thread, which must not be the main one. `errorMessage` is set for a failure.
    static std::optional<Bytes> DownloadDataInBackground(const std::string& url,
                                                         std::optional<std::string>& errorMessage,
                                                         ProgressCallback progress = {});

private:
    static void DownloadBytes(std::string url, ResultCallback<Bytes> callback);
};

}  // namespace Zorlo
