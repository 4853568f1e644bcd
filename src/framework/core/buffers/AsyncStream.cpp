/*
 * Runs a stream operation on the spot and wraps its outcome in a future that is ready on return; a
 * stop request counts only before the work starts.
 */
#include "framework/core/buffers/AsyncStream.h"

namespace Zorlo::IO {

namespace {

// For a void result the pack is empty, and set_value is called without an argument.
template <class Result, class... Value>
std::future<Result> Completed(Value... value) {
    std::promise<Result> promise;
    promise.set_value(value...);
    return promise.get_future();
}

template <class Result>
std::future<Result> Cancelled() {
    std::promise<Result> promise;
    promise.set_exception(std::make_exception_ptr(CancelledError()));
    return promise.get_future();
}

}  // namespace

std::future<int32_t> ReadAsync(Stream& stream, std::span<uint8_t> buffer, int32_t offset, int32_t count,
                               const std::stop_token& cancellation) {
    // Checked before the token, so a bad range throws even when a stop is requested; WriteAsync
    // looks at the token first.
    const std::span<uint8_t> destination = CheckedRange(buffer, offset, count);
    if (cancellation.stop_requested())
        return Cancelled<int32_t>();
    return Completed<int32_t>(stream.Read(destination));
}

std::future<void> WriteAsync(Stream& stream, ByteSpan buffer, int32_t offset, int32_t count,
                             const std::stop_token& cancellation) {
    if (cancellation.stop_requested())
        return Cancelled<void>();
    stream.Write(buffer, offset, count);
    return Completed<void>();
}

std::future<void> FlushAsync(Stream& stream) {
    stream.Flush();
    return Completed<void>();
}

}  // namespace Zorlo::IO
