/// The asynchronous forms of a stream's operations. Memory never keeps anyone waiting, so each does its
/// work on the calling thread and returns a future that is ready. Errors are thrown at once.
#pragma once

#include <future>
#include <stop_token>

#include "framework/core/buffers/Stream.h"

namespace Zorlo::IO {

/// What the future of a cancelled operation throws.
struct CancelledError : std::runtime_error {
    CancelledError() : std::runtime_error("The operation was cancelled.") {}
};

std::future<int32_t> ReadAsync(Stream& stream, std::span<uint8_t> buffer, int32_t offset, int32_t count,
                               const std::stop_token& cancellation = {});
std::future<void> WriteAsync(Stream& stream, ByteSpan buffer, int32_t offset, int32_t count,
                             const std::stop_token& cancellation = {});
std::future<void> FlushAsync(Stream& stream);

}  // namespace Zorlo::IO
