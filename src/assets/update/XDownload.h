/// One reusable transfer context: fetches one file at a time from a web server into the data folder. It keeps
/// a file that is already installed, resumes a recent partial download with a byte range, retries a failed
/// attempt after a pause, throttles itself to a speed limit when asked, and installs the file only once its
/// size and MD5 are right. Progress displays on other threads read its received-byte count.
///
/// The download goes to the save path + kPartSuffix beside the installed file, and replaces the installed
/// file by rename after the checks, so an interrupted update never leaves half a file where the game reads.
///
/// Any thread may call it unless said. A stopped context stays stopped; give the next file to a new one.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Delegate.h"
#include "engine/tasks/Task.h"

namespace Zorlo {

class XDownload {
public:
    using CompleteCallback = Delegate<void(bool success)>;
    using ProgressCallback = Delegate<void(float bytes)>;

    static constexpr std::string_view kPartSuffix = ".part";
    static constexpr int32_t kMaxWaitMS = 1000;
    /// How far below the limit the speed has to fall before the pause shrinks, in bytes per millisecond.
    static constexpr int32_t kSpeedSlack = 10;
    /// An attempt fails when its connection is not made in this long, or when the server then sends nothing
    /// for this long, so that a server that stalls costs a retry and never holds the update.
    static constexpr int32_t kConnectTimeoutMS = 10000;
    static constexpr int32_t kIdleTimeoutMS = 10000;

    /// What a context reads of the settings. They are read on the main thread, so that a context that is made
    /// or used on another thread reads none.
    struct Settings {
        /// Bytes per millisecond; 0 or less switches the throttle off.
        int32_t limitSpeed = 256;
        /// How recent a partial download must be to be resumed.
        std::chrono::minutes breakPointPeriod{20};
        /// As GameConst::webCertificateFile.
        std::string certificateFile;
        /// The only folder that is written to.
        std::string dataPath;

        /// Main thread: the speed limit and the resume period of the general parameters, the web settings and
        /// the data folder. Throws std::out_of_range when the tables lack the parameters.
        static Settings Current();
    };

    /// With Settings::Current().
    XDownload();
    explicit XDownload(Settings settings);

    /// The running attempt ends at its next read and counts as failed; its partial file stays for a resume.
    void Stop();
    /// Bytes per millisecond; 0 or less switches the throttle off.
    void SetLimitSpeed(int32_t limit);
    bool IsWorking() const;
    /// The current file's bytes on disk so far, a resumed part included.
    int64_t GetReceivedBytes() const;

    /// Main thread. The throttled transfer, with up to `maxTryRequest` attempts; the task ends when the
    /// transfer has ended. `onComplete` runs once, on the transfer's thread, before the context is free
    /// again, and `onIdle` right after it is free. `onProgressChanged` gets the received bytes once a frame.
    Task BeginDownload(std::string url, std::string savePath, int64_t fileLength, std::string md5,
                       CompleteCallback onComplete, ProgressCallback onProgressChanged, int32_t maxTryRequest,
                       Action onIdle = {});
    /// Starts the transfer, unthrottled, and returns at once.
    void BeginDownload_NoLimit(std::string url, std::string savePath, int64_t fileLength, std::string md5,
                               CompleteCallback onComplete, int32_t maxTryRequest, Action onIdle = {});
    /// One attempt, on the calling thread: true when the file is installed, false when a stop ended it. A
    /// failed transfer or check throws. Reading ends as soon as the server sends more than `fileLength`
    /// bytes, and such a partial file, which cannot be right, is deleted.
    bool RequestFile(const std::string& url, const std::string& savePath, int64_t fileLength,
                     const std::string& md5);

    /// The file's name below `folder`, or empty when `savePath` is not `folder` joined with a name that
    /// StaysInsideFolder accepts. Names come from the server's manifest, so nothing else is written or
    /// deleted.
    static std::string SafeFileName(std::string_view folder, std::string_view savePath);

private:
    struct Shared;
    struct Transfer;

    /// Marks the context working, or refuses and reports the failure when it already is.
    bool Claim(const std::string& url, bool nameUrl, const CompleteCallback& onComplete);
    std::shared_ptr<std::atomic<bool>> Start(Transfer transfer);

    std::shared_ptr<Shared> m_shared;
};

}  // namespace Zorlo
