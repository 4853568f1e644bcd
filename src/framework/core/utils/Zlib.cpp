/*
 * Compresses and expands whole buffers with zlib. Deflate and Inflate each set up a Pump and pass
 * their zlib function to its one loop, which consumes `unread` and grows `output` until the stream
 * ends. Once initialisation has succeeded, a ScopeExit frees zlib's internal state on return and
 * on exceptions alike.
 */
#include "framework/core/utils/Zlib.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/base/ScopeExit.h"

namespace Zorlo::Zlib {

namespace {

// Added to the window bits, this makes zlib write or expect a gzip wrapper instead of its own.
constexpr int kGzipWindowFlag = 16;
constexpr int kDefaultMemoryLevel = 8;
constexpr size_t kSmallestOutput = 4096;
constexpr std::string_view kGzipMagic = "\x1F\x8B";

int WindowBits(Format format) { return format == Format::Gzip ? MAX_WBITS + kGzipWindowFlag : MAX_WBITS; }

/// zlib counts in 32 bits, so larger data takes several steps.
uInt StepSize(size_t size) {
    return static_cast<uInt>(std::min<size_t>(size, std::numeric_limits<uInt>::max()));
}

/// Runs a zlib stream from input in memory to an output that grows.
struct Pump {
    z_stream stream{};
    ByteSpan unread;
    Bytes output;
    size_t written = 0;
    size_t maxSize = SIZE_MAX;

    int Check(int status) const {
        if (status == Z_OK || status == Z_STREAM_END)
            return status;
        // There is always room for output, so a stream that cannot go on lacks input.
        if (status == Z_BUF_ERROR)
            throw std::runtime_error("The compressed data is cut short");
        // zlib leaves msg null for some errors; zError then supplies a general text for the
        // status.
        throw std::runtime_error(std::string("Bad compressed data: ") +
                                 (stream.msg ? stream.msg : zError(status)));
    }

    // Continues from the current `unread` and `written`, so a second run appends to the output of
    // the first.
    void RunToStreamEnd(int (*code)(z_streamp, int), int flushAtLastInput) {
        int status = Z_OK;
        while (status != Z_STREAM_END) {
            if (written == output.size()) {
                // One byte past the most shows that the content is longer.
                if (written > maxSize)
                    throw std::length_error("The content is longer than " + std::to_string(maxSize) +
                                            " bytes");
                // Capacity doubles from 4096 but stops one byte past the limit: for a maxSize of
                // 5000 it is 4096, then 5001. At SIZE_MAX the addition would wrap to 0, so that
                // case is kept apart.
                const size_t room = maxSize < SIZE_MAX ? maxSize + 1 : SIZE_MAX;
                output.resize(std::min(std::max(kSmallestOutput, written * 2), room));
            }
            // All four are set afresh in each step, because resizing can move the output and a
            // step may cover only part of the data.
            stream.next_in = unread.data();
            stream.avail_in = StepSize(unread.size());
            stream.next_out = output.data() + written;
            stream.avail_out = StepSize(output.size() - written);

            // The final flush mode is passed only when this step covers all remaining input;
            // Z_FINISH any earlier would end the compressed stream before the rest was read.
            status = Check(code(&stream, stream.avail_in == unread.size() ? flushAtLastInput : Z_NO_FLUSH));

            unread = unread.subspan(static_cast<size_t>(stream.next_in - unread.data()));
            written = static_cast<size_t>(stream.next_out - output.data());
        }
    }

    Bytes TakeOutput() {
        output.resize(written);
        return std::move(output);
    }
};

}  // namespace

Bytes Deflate(ByteSpan content, Format format) {
    Pump pump{.unread = content};
    pump.Check(deflateInit2(&pump.stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, WindowBits(format),
                            kDefaultMemoryLevel, Z_DEFAULT_STRATEGY));
    const ScopeExit end([&] { deflateEnd(&pump.stream); });
    pump.RunToStreamEnd(&deflate, Z_FINISH);
    return pump.TakeOutput();
}

Bytes Inflate(ByteSpan stream, Format format, size_t maxSize) {
    Pump pump{.unread = stream, .maxSize = maxSize};
    pump.Check(inflateInit2(&pump.stream, WindowBits(format)));
    const ScopeExit end([&] { inflateEnd(&pump.stream); });
    // Gzip members may follow one another. Each is appended to the same output, so maxSize limits
    // their total; the reset prepares zlib for the next header.
    do {
        pump.RunToStreamEnd(&inflate, Z_NO_FLUSH);
        pump.Check(inflateReset(&pump.stream));
    } while (format == Format::Gzip && AsText(pump.unread).starts_with(kGzipMagic));
    // Content of maxSize + 1 bytes can end exactly as the output fills, which leaves the loop
    // before its own length test runs.
    if (pump.written > maxSize)
        throw std::length_error("The content is longer than " + std::to_string(maxSize) + " bytes");
    return pump.TakeOutput();
}

}  // namespace Zorlo::Zlib
