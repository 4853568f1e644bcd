#include "assets/update/XDownload.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "assets/ABPath.h"
#include "assets/FileNames.h"
#include "assets/update/TransferThreads.h"
#include "assets/update/WebRequest.h"
#include "config/CfgSysParamsExtend.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Time.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/log/XLog.h"
#include "framework/core/utils/Digests.h"

namespace Zorlo {

namespace fs = std::filesystem;

namespace {

/// The stream is read, counted, written and paused for in pieces of this size. The socket is read in the
/// web library's larger blocks, which are cut into such pieces: a kilobyte per system call would make the
/// transfer twice as slow as the network and the digest together.
constexpr size_t kPieceBytes = 1024;
constexpr std::chrono::milliseconds kRetryPause{1000};
constexpr std::string_view kBusy = "上一个文件尚未下载完毕，无法开始新的下载";

bool IsWebAddress(std::string_view url) {
    const auto startsWith = [url](std::string_view scheme) {
        return url.size() >= scheme.size() &&
               std::equal(scheme.begin(), scheme.end(), url.begin(),
                          [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    };
    return startsWith("http://") || startsWith("https://");
}

bool IsSeparator(char letter) { return letter == '/' || letter == '\\'; }

/// A missing file has length 0 and counts as older than any period.
struct OnDisk {
    int64_t length = 0;
    std::optional<std::chrono::system_clock::time_point> written;
};

OnDisk Look(const std::string& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        return {};
    OnDisk disk;
    disk.length = static_cast<int64_t>(fs::file_size(path, error));
    const auto time = fs::last_write_time(path, error);
    if (!error)
        disk.written = std::chrono::file_clock::to_sys(time);
    return disk;
}

void Remove(const std::string& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
}

}  // namespace

struct XDownload::Shared {
    explicit Shared(Settings settings)
        : m_limitSpeed(settings.limitSpeed),
          m_breakPointPeriod(settings.breakPointPeriod),
          certificateFile(std::move(settings.certificateFile)),
          dataPath(std::move(settings.dataPath)) {}

    std::atomic<int32_t> m_limitSpeed;
    std::atomic<int32_t> m_waitMS{0};
    std::atomic<float> m_curSpeed{0};
    std::atomic<int64_t> m_turnRead{0};
    std::atomic<bool> m_bExited{false};
    std::atomic<bool> m_bWorking{false};
    std::atomic<int64_t> m_receivedBytes{0};
    const std::chrono::minutes m_breakPointPeriod;
    const std::string certificateFile;
    const std::string dataPath;

    bool Attempt(const std::string& url, const std::string& savePath, int64_t fileLength,
                 const std::string& md5);
    /// Adjusts the pause after each read by the speed measured since the last call.
    void Throttle(int64_t elapsedMS);
};

struct XDownload::Transfer {
    std::string url;
    std::string savePath;
    int64_t fileLength = 0;
    std::string md5;
    CompleteCallback onComplete;
    int32_t maxTryRequest = 0;
    Action onIdle;
};

XDownload::Settings XDownload::Settings::Current() {
    return {Config::CfgSysParamsExtend::LimitDownloadSpeed().valueint(),
            std::chrono::minutes(Config::CfgSysParamsExtend::BreakPointPeriod().valueint()),
            GameConst::Current().webCertificateFile, ABPath::instance().dataPath()};
}

XDownload::XDownload() : XDownload(Settings::Current()) {}
XDownload::XDownload(Settings settings) : m_shared(std::make_shared<Shared>(std::move(settings))) {}

void XDownload::Stop() { m_shared->m_bExited = true; }
void XDownload::SetLimitSpeed(int32_t limit) { m_shared->m_limitSpeed = limit; }
bool XDownload::IsWorking() const { return m_shared->m_bWorking; }
int64_t XDownload::GetReceivedBytes() const { return m_shared->m_receivedBytes; }

std::string XDownload::SafeFileName(std::string_view folder, std::string_view savePath) {
    if (folder.empty() || !savePath.starts_with(folder) || savePath.size() <= folder.size() + 1 ||
        !IsSeparator(savePath[folder.size()]))
        return {};
    const std::string_view name = savePath.substr(folder.size() + 1);
    return StaysInsideFolder(name) ? std::string(name) : std::string();
}

bool XDownload::RequestFile(const std::string& url, const std::string& savePath, int64_t fileLength,
                            const std::string& md5) {
    return m_shared->Attempt(url, savePath, fileLength, md5);
}

bool XDownload::Shared::Attempt(const std::string& url, const std::string& savePath, int64_t fileLength,
                                const std::string& md5) {
    m_receivedBytes = 0;
    m_turnRead = 0;
    m_waitMS = 0;
    if (SafeFileName(dataPath, savePath).empty())
        throw std::invalid_argument("Refused to write '" + savePath +
                                    "': not a file name inside the data folder");
    if (!IsWebAddress(url))
        throw std::invalid_argument("Not a web address: " + url);

    // An installed file that is already right needs no request.
    const auto expected = static_cast<int32_t>(fileLength);
    if (const OnDisk installed = Look(savePath); installed.written &&
                                                 static_cast<int32_t>(installed.length) == expected &&
                                                 XUtils::md5file(savePath) == md5) {
        m_receivedBytes = fileLength;
        return true;
    }

    const std::string partPath = savePath + std::string(kPartSuffix);
    const auto install = [&] {
        fs::rename(partPath, savePath);
        return true;
    };
    const OnDisk part = Look(partPath);
    const auto E = static_cast<int32_t>(part.length);
    const bool recent = part.written && *part.written >= Engine::Time::GetClock().Now() - m_breakPointPeriod;
    WebRequest::Request request;
    request.url = url;
    request.certificateFile = certificateFile;
    request.connectTimeout = std::chrono::milliseconds(kConnectTimeoutMS);
    request.idleTimeout = std::chrono::milliseconds(kIdleTimeoutMS);
    request.leastBytesPerSecond = WebRequest::kLeastBytesPerSecond;
    request.speedStretch = WebRequest::kSpeedStretch;
    bool resumed = false;
    if (part.written && E == expected) {
        if (XUtils::md5file(partPath) == md5) {
            m_receivedBytes = fileLength;
            return install();
        }
    } else if (recent && E >= 0 && E < expected) {
        request.rangeFrom = E;
        m_receivedBytes = E;
        resumed = true;
        request.onRangeRefused = [&](const std::string& error) {
            XLog::LogError("not support AddRange exception," + error);
            m_receivedBytes = 0;
            resumed = false;
        };
    }

    // The file is opened at the first piece, so that an error status leaves a partial file as it was.
    std::ofstream file;
    bool opened = false;
    std::string writeError;
    int64_t read = 0;
    // Set when the server sends more than the file has: the bytes that the manifest gives are all that is
    // ever written, and no server fills the disk.
    std::optional<int64_t> oversize;
    // Set when a resumed request is answered with the file from its start: the partial file is dropped at
    // once, since nothing appended to it would be a prefix any more, and the answer only counts towards the
    // size check, which it fails.
    bool rangeIgnored = false;
    request.onRangeIgnored = [&] {
        if (!resumed)
            return;  // The range could not be asked for, and the whole file was.
        rangeIgnored = true;
        Remove(partPath);
    };
    request.isStopped = [this] { return m_bExited.load(); };
    request.onData = [&](ByteSpan block) {
        // A stopped transfer writes nothing more: after a logout the file may be another transfer's.
        if (m_bExited)
            return false;
        if (const int64_t sent = (resumed ? E : 0) + read + static_cast<int64_t>(block.size());
            sent > fileLength) {
            oversize = sent;
            return false;
        }
        if (rangeIgnored) {
            read += static_cast<int64_t>(block.size());
            return true;
        }
        if (!file.is_open()) {
            std::error_code ignored;  // Opening the file then fails, and says so.
            fs::create_directories(fs::path(partPath).parent_path(), ignored);
            file.open(partPath, std::ios::binary | (resumed ? std::ios::app : std::ios::trunc));
            opened = true;
            if (!file) {
                writeError = "Cannot write " + partPath;
                return false;
            }
        }
        const auto take = [&](ByteSpan piece) {
            const auto count = static_cast<int64_t>(piece.size());
            m_turnRead += count;
            m_receivedBytes += count;
            read += count;
            file.write(reinterpret_cast<const char*>(piece.data()),
                       static_cast<std::streamsize>(piece.size()));
        };
        if (m_waitMS < 1) {
            take(block);  // Unthrottled, the pieces follow each other with nothing in between.
        } else {
            for (size_t offset = 0; offset < block.size() && !m_bExited; offset += kPieceBytes) {
                take(block.subspan(offset, std::min(kPieceBytes, block.size() - offset)));
                file.flush();  // What the pause keeps waiting is on disk, ready to resume.
                if (const int32_t wait = m_waitMS; wait >= 1)
                    WebRequest::Sleep(std::chrono::milliseconds(wait));
            }
        }
        file.flush();  // A partial file is always a prefix of the real one, ready to resume.
        if (!file) {
            writeError = "Cannot write " + partPath;
            return false;
        }
        return !m_bExited.load();
    };
    const WebRequest::Response response = WebRequest::Perform(request);
    file.close();
    const auto sizeError = [&](int64_t size) {
        return std::runtime_error("文件大小不符，期望大小: " + std::to_string(fileLength) +
                                  ", 实际大小: " + std::to_string(size));
    };
    if (oversize) {
        Remove(partPath);
        throw sizeError(*oversize);
    }
    if (!writeError.empty())
        throw std::runtime_error(writeError);
    if (m_bExited)
        return false;
    if (!response.Succeeded())
        throw std::runtime_error(response.error);
    if (rangeIgnored)
        throw sizeError(read);  // What the server sent as the whole file, shorter than the file.
    if (!opened && !resumed && !std::ofstream(partPath, std::ios::binary | std::ios::trunc))
        throw std::runtime_error("Cannot write " + partPath);  // An empty body still makes a file.

    const int64_t size = read + (resumed ? E : 0);
    if (size != fileLength) {
        Remove(partPath);
        throw sizeError(size);
    }
    if (const std::string digest = XUtils::md5file(partPath); digest != md5) {
        Remove(partPath);
        throw std::runtime_error("MD5校验失败，期望MD5: " + md5 + ", 实际MD5: " + digest);
    }
    return install();
}

bool XDownload::Claim(const std::string& url, bool nameUrl, const CompleteCallback& onComplete) {
    if (!m_shared->m_bWorking.exchange(true))
        return true;
    XLog::LogError(nameUrl ? std::string(kBusy) + url : std::string(kBusy));
    if (onComplete)
        onComplete(false);
    return false;
}

std::shared_ptr<std::atomic<bool>> XDownload::Start(Transfer transfer) {
    auto ended = std::make_shared<std::atomic<bool>>(false);
    // The thread shares the context's state, so a context that its owner drops still ends on its own; the
    // owner of the threads stops and joins it at exit.
    auto run = [shared = m_shared, transfer = std::move(transfer), ended] {
        Shared& state = *shared;
        int32_t cntRequest = 0;
        for (;;) {
            bool succeeded = false;
            try {
                succeeded = state.Attempt(transfer.url, transfer.savePath, transfer.fileLength, transfer.md5);
            } catch (const std::exception& error) {
                XLog::LogError("Download " + transfer.url + " failed. ", error);
            }
            if (!succeeded && !state.m_bExited)
                WebRequest::Sleep(kRetryPause, [&state] { return state.m_bExited.load(); });
            if (state.m_bExited || succeeded)
                break;
            if (++cntRequest >= transfer.maxTryRequest)
                break;
        }
        // The result is recorded before the context is free, and whoever waits for a free one is told after.
        try {
            if (transfer.onComplete)
                transfer.onComplete(!state.m_bExited && cntRequest < transfer.maxTryRequest);
        } catch (const std::exception& error) {
            XLog::LogError(error);
        }
        state.m_bWorking = false;
        try {
            if (transfer.onIdle)
                transfer.onIdle();
        } catch (const std::exception& error) {
            XLog::LogError(error);
        }
        *ended = true;
    };
    TransferThreads::Instance().Start(std::move(run), [shared = m_shared] { shared->m_bExited = true; });
    return ended;
}

namespace {

/// Reports a refused name as a failed file, without taking the context.
bool CheckName(const std::string& folder, const std::string& url, const std::string& savePath,
               const XDownload::CompleteCallback& onComplete, const Action& onIdle) {
    if (!XDownload::SafeFileName(folder, savePath).empty())
        return true;
    XLog::LogError("Download " + url + " refused: '" + savePath +
                   "' is not a file name inside the data folder");
    if (onComplete)
        onComplete(false);
    if (onIdle)
        onIdle();
    return false;
}

}  // namespace

void XDownload::BeginDownload_NoLimit(std::string url, std::string savePath, int64_t fileLength,
                                      std::string md5, CompleteCallback onComplete, int32_t maxTryRequest,
                                      Action onIdle) {
    if (!CheckName(m_shared->dataPath, url, savePath, onComplete, onIdle) || !Claim(url, false, onComplete))
        return;
    Start({std::move(url), std::move(savePath), fileLength, std::move(md5), std::move(onComplete),
           maxTryRequest, std::move(onIdle)});
}

Task XDownload::BeginDownload(std::string url, std::string savePath, int64_t fileLength, std::string md5,
                              CompleteCallback onComplete, ProgressCallback onProgressChanged,
                              int32_t maxTryRequest, Action onIdle) {
    if (!CheckName(m_shared->dataPath, url, savePath, onComplete, onIdle) || !Claim(url, true, onComplete))
        co_return;
    const std::shared_ptr<Shared> shared = m_shared;
    const auto ended = Start({url, std::move(savePath), fileLength, std::move(md5), std::move(onComplete),
                              maxTryRequest, std::move(onIdle)});
    const Engine::Clock& clock = Engine::Time::GetClock();
    auto stopwatch = clock.Elapsed();
    while (!*ended) {
        if (shared->m_limitSpeed > 0) {
            const auto elapsed =
                std::chrono::duration_cast<std::chrono::milliseconds>(clock.Elapsed() - stopwatch);
            shared->Throttle(elapsed.count());
            stopwatch = clock.Elapsed();
        }
        if (onProgressChanged)
            onProgressChanged(static_cast<float>(shared->m_receivedBytes.load()));
        co_yield Wait::NextFrame();
    }
}

void XDownload::Shared::Throttle(int64_t elapsedMS) {
    if (elapsedMS <= 0)
        return;  // Measured over the next frame.
    Shared& state = *this;
    const float speed = static_cast<float>(state.m_turnRead.load()) / static_cast<float>(elapsedMS);
    state.m_curSpeed = speed;
    const int32_t limit = state.m_limitSpeed;
    const int32_t wait = state.m_waitMS;
    if (speed > static_cast<float>(limit) && wait < kMaxWaitMS)
        state.m_waitMS = wait + 1;
    else if (speed < static_cast<float>(limit - kSpeedSlack) && wait > 1)
        state.m_waitMS = wait - 1;
    state.m_turnRead = 0;
}

}  // namespace Zorlo
