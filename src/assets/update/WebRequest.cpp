#include "assets/update/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>

#include "engine/platform/Clock.h"
#include "engine/platform/Time.h"

namespace Zorlo::WebRequest {

namespace {

using Milliseconds = std::chrono::milliseconds;

// How long a transfer waits for its socket before it looks at the clock and the stop flag again.
constexpr int kPollMs = 5;
// The nap of Sleep: short, so that a stepped clock is followed closely.
constexpr Milliseconds kNap{2};
// The statuses that end a transfer as failed.
constexpr int64_t kFirstErrorStatus = 400;

Engine::Clock::Duration Now() { return Engine::Time::GetClock().Elapsed(); }

void InitLibraryOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The status of an answer that sends the part of a file asked for.
constexpr long kPartialContent = 206;

struct Transfer {
    const Request& request;
    CURL* easy = nullptr;
    Engine::Clock::Duration lastActivity = Now();
    bool stoppedByReader = false;
    bool hasBody = false;
    /// Where the part that the answer says it holds starts, from its Content-Range header.
    std::optional<int64_t> partStart;
    // The stretch of the server's time over which the least speed is measured: since when, how many bytes
    // came in it, and how long the reader took of it. It starts at the answer's first byte.
    std::optional<Engine::Clock::Duration> stretchStart;
    int64_t stretchBytes = 0;
    Engine::Clock::Duration readerTime{};

    void Arrived(size_t bytes) {
        const auto now = Now();
        if (!stretchStart)
            stretchStart = now;
        stretchBytes += static_cast<int64_t>(bytes);
        lastActivity = now;
    }

    /// Whether a whole stretch has passed with less than the least speed; a stretch that was fast enough
    /// makes way for the next.
    bool IsTooSlow() {
        if (request.leastBytesPerSecond <= 0 || request.speedStretch.count() <= 0 || !stretchStart)
            return false;
        const auto now = Now();
        const auto served = now - *stretchStart - readerTime;
        if (served < request.speedStretch)
            return false;
        const double seconds = std::chrono::duration<double>(served).count();
        if (static_cast<double>(stretchBytes) < request.leastBytesPerSecond * seconds)
            return true;
        stretchStart = now;
        stretchBytes = 0;
        readerTime = {};
        return false;
    }
};

size_t OnBody(char* data, size_t size, size_t count, void* context) {
    auto& transfer = *static_cast<Transfer*>(context);
    const size_t length = size * count;
    if (!std::exchange(transfer.hasBody, true) && transfer.request.rangeFrom &&
        transfer.request.onRangeIgnored) {
        long status = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        if (status != kPartialContent || transfer.partStart != transfer.request.rangeFrom)
            transfer.request.onRangeIgnored();
    }
    transfer.Arrived(length);
    const auto before = Now();
    const bool goesOn = !transfer.request.onData ||
                        transfer.request.onData(ByteSpan(reinterpret_cast<const uint8_t*>(data), length));
    // A reader that paused to keep to a speed limit has not been left waiting by the server.
    transfer.lastActivity = Now();
    transfer.readerTime += transfer.lastActivity - before;
    if (!goesOn) {
        transfer.stoppedByReader = true;
        return CURL_WRITEFUNC_ERROR;
    }
    return length;
}

/// The first byte of "Content-Range: bytes first-last/size", or none.
std::optional<int64_t> PartStart(std::string_view line) {
    constexpr std::string_view kName = "content-range:";
    if (line.size() < kName.size() ||
        !std::equal(kName.begin(), kName.end(), line.begin(), [](char a, char b) {
            return a == static_cast<char>(std::tolower(static_cast<unsigned char>(b)));
        }))
        return std::nullopt;
    std::string_view value = line.substr(kName.size());
    while (!value.empty() && value.front() == ' ')
        value.remove_prefix(1);
    constexpr std::string_view kUnit = "bytes ";
    if (!value.starts_with(kUnit))
        return std::nullopt;
    value.remove_prefix(kUnit.size());
    int64_t first = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), first);
    if (error != std::errc() || end == value.data() || end == value.data() + value.size() || *end != '-')
        return std::nullopt;
    return first;
}

size_t OnHeader(char* data, size_t size, size_t count, void* context) {
    auto& transfer = *static_cast<Transfer*>(context);
    const size_t length = size * count;
    transfer.Arrived(length);
    if (const std::optional<int64_t> start = PartStart(std::string_view(data, length)))
        transfer.partStart = start;
    return length;
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

void Configure(CURL* easy, Transfer& transfer, curl_slist* headers, char* errorText) {
    const Request& request = transfer.request;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, request.keepErrorBody ? 0L : 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    if (request.connectTimeout.count() > 0)
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeout.count()));
    if (request.pieceSize > 0)
        curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, static_cast<long>(request.pieceSize));
    if (request.rangeFrom) {
        // A plain Range header: unlike the library's resume, it lets a server answer with the whole file,
        // which the caller's size check then catches.
        const std::string range = std::to_string(*request.rangeFrom) + "-";
        if (const CURLcode refused =
                curl_easy_setopt(easy, CURLOPT_RANGE, range.c_str());  // It copies the text.
            refused != CURLE_OK && request.onRangeRefused)
            request.onRangeRefused(curl_easy_strerror(refused));
    }
    if (request.method == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }
    if (headers)
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    if (!request.certificateFile.empty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, request.certificateFile.c_str());
}

}  // namespace

Response Perform(const Request& request) {
    InitLibraryOnce();
    Response response;
    Transfer transfer{request};
    char errorText[CURL_ERROR_SIZE] = {};

    curl_slist* list = nullptr;
    for (const std::string& header : request.headers) {
        curl_slist* const longer = curl_slist_append(list, header.c_str());
        if (!longer) {
            curl_slist_free_all(list);
            response.error = "Out of memory for the request's headers";
            return response;
        }
        list = longer;
    }
    const std::unique_ptr<curl_slist, ListDeleter> headers(list);
    const std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    const std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!easy || !multi) {
        response.error = "The web client could not start";
        return response;
    }
    transfer.easy = easy.get();
    Configure(easy.get(), transfer, headers.get(), errorText);
    curl_multi_add_handle(multi.get(), easy.get());

    // The multi interface lets this loop look at the game's clock and the stop flag between waits.
    CURLcode result = CURLE_OK;
    bool timedOut = false;
    bool tooSlow = false;
    for (;;) {
        int running = 0;
        curl_multi_perform(multi.get(), &running);
        int queued = 0;
        if (const CURLMsg* message = curl_multi_info_read(multi.get(), &queued);
            message && message->msg == CURLMSG_DONE) {
            result = message->data.result;
            break;
        }
        if (request.isStopped && request.isStopped()) {
            response.stopped = true;
            break;
        }
        if (request.idleTimeout.count() > 0 && Now() - transfer.lastActivity >= request.idleTimeout) {
            timedOut = true;
            break;
        }
        if (transfer.IsTooSlow()) {
            tooSlow = true;
            break;
        }
        curl_multi_poll(multi.get(), nullptr, 0, kPollMs, nullptr);
    }
    curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &response.status);
    curl_multi_remove_handle(multi.get(), easy.get());

    if (transfer.stoppedByReader)
        response.stopped = true;
    else if (timedOut)
        response.error = "No answer for " + std::to_string(request.idleTimeout.count()) + " ms";
    else if (tooSlow)
        response.error = "Less than " + std::to_string(request.leastBytesPerSecond) + " bytes a second for " +
                         std::to_string(request.speedStretch.count()) + " ms";
    else if (!response.stopped && result != CURLE_OK)
        response.error = *errorText ? errorText : curl_easy_strerror(result);
    else if (!response.stopped && response.status >= kFirstErrorStatus)
        // Only with keepErrorBody: otherwise the library has failed the transfer itself.
        response.error = "The requested URL returned error: " + std::to_string(response.status);
    return response;
}

void Sleep(std::chrono::milliseconds duration, const std::function<bool()>& isStopped) {
    const auto until = Now() + duration;
    while (Now() < until && !(isStopped && isStopped()))
        std::this_thread::sleep_for(std::min<Engine::Clock::Duration>(until - Now(), kNap));
}

}  // namespace Zorlo::WebRequest
