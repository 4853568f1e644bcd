/*
 * Checks a read-only stream over given bytes, a chunked stream that only appends, and the
 * asynchronous wrappers around both. Much of it fixes which fault is reported when a call is
 * refused and what state the stream is left in.
 */
#include <gmock/gmock.h>

#include <numeric>

#include "engine/base/Errors.h"
#include "framework/core/buffers/AsyncStream.h"
#include "framework/core/buffers/ChunkedMemoryStream.h"
#include "framework/core/buffers/ReadOnlyMemoryStream.h"

namespace Zorlo::IO {
namespace {

using testing::ElementsAre;
using testing::StrEq;
using testing::ThrowsMessage;

// Each byte holds its index modulo 256, so an expected value can be read off its position.
Bytes Counting(size_t size) {
    Bytes bytes(size);
    std::iota(bytes.begin(), bytes.end(), uint8_t{0});
    return bytes;
}

// The message must be exactly the argument's name. The matcher calls what it is given, so the
// refused calls are wrapped in lambdas.
auto BlamesArgument(const char* name) { return ThrowsMessage<std::out_of_range>(StrEq(name)); }

TEST(ReadOnlyMemoryStreamTest, DeliversWhatIsLeftOfTheCallersOwnBytes) {
    Bytes content = Counting(10);
    ReadOnlyMemoryStream stream(content);
    // The change comes after the stream was made and still shows in the read, so the stream refers
    // to these bytes and has no copy.
    content[9] = 99;
    Bytes target(6, 7);

    EXPECT_EQ(stream.Seek(-3, SeekOrigin::End), 7);
    EXPECT_EQ(stream.ReadByte(), 7);
    // Five bytes are asked for but only 8 and 99 are left. The rest of the target keeps its 7s.
    EXPECT_EQ(stream.Read(target, 1, 5), 2);
    EXPECT_THAT(target, ElementsAre(7, 8, 99, 7, 7, 7));
    EXPECT_EQ(stream.Position(), 10);
    EXPECT_EQ(stream.ReadByte(), -1);

    // A position past the end is allowed. Reads there deliver nothing and do not move it.
    stream.SetPosition(20);
    EXPECT_EQ(stream.Read(target), 0);
    EXPECT_EQ(stream.Position(), 20);
}

TEST(ReadOnlyMemoryStreamTest, ARefusedCallNamesItsFaultAndChangesNothing) {
    ReadOnlyMemoryStream stream(Counting(10));
    stream.SetPosition(2);
    Bytes target(4);

    EXPECT_THAT([&] { stream.SetPosition(-1); }, BlamesArgument("value"));
    // This is 2^31, one more than a 32-bit signed integer holds.
    EXPECT_THAT([&] { stream.SetPosition(2'147'483'648); }, BlamesArgument("value"));
    EXPECT_THAT([&] { stream.Seek(0, SeekOrigin{3}); }, BlamesArgument("origin"));
    // Adding this to the position 2 would overflow, so the offset has to be refused before the sum
    // is made.
    EXPECT_THAT([&] { stream.Seek(INT64_MAX, SeekOrigin::Current); }, BlamesArgument("offset"));
    EXPECT_THAT([&] { stream.Seek(-3, SeekOrigin::Current); },
                ThrowsMessage<IOError>(StrEq("SR.IO_SeekBeforeBegin")));
    // Both arguments are wrong, and the offset is checked first.
    EXPECT_THAT([&] { stream.Read(target, -1, -1); }, BlamesArgument("offset"));
    EXPECT_THAT([&] { stream.Read(target, 2, 3); }, BlamesArgument("count"));
    // The offset alone is too large here, but what is left behind it, 4 - 5, is less than the
    // count of 0, so the count gets the blame.
    EXPECT_THAT([&] { stream.Read(target, 5, 0); }, BlamesArgument("count"));
    EXPECT_THROW(stream.WriteByte(1), NotImplementedError);
    EXPECT_THROW(stream.SetLength(1), NotImplementedError);
    EXPECT_EQ(stream.Position(), 2);
}

TEST(ChunkedMemoryStreamTest, ChunksDoubleAndALargeWriteIsCutIntoMegabytes) {
    const Bytes source = Counting(5'000'000);

    ChunkedMemoryStream small;
    small.Write(source, 0, 1000);
    EXPECT_EQ(small.Capacity(), 1024);
    small.Write(source, 1000, 100);
    // The first 24 bytes fill the old chunk and the other 76 open a new one of twice the size.
    EXPECT_EQ(small.Capacity(), 1024 + 2048);
    EXPECT_EQ(small.ToArray(), Counting(1100));

    ChunkedMemoryStream large;
    large.Write(source);
    // Three full megabytes hold 3,145,728 bytes. The remaining 1,854,272 go into one chunk of two
    // megabytes.
    EXPECT_EQ(large.Capacity(), 3 * 1'048'576 + 2'097'152);
    EXPECT_TRUE(large.ToArray() == source);
}

TEST(ChunkedMemoryStreamTest, OnlyAppends) {
    ChunkedMemoryStream stream;
    // On an empty stream this only reserves room: the length stays 0. A second call is refused.
    stream.SetLength(4096);
    EXPECT_EQ(stream.Length(), 0);
    EXPECT_EQ(stream.Capacity(), 4096);
    EXPECT_THROW(stream.SetLength(8192), NotImplementedError);
    EXPECT_THROW(stream.Position(), NotImplementedError);
    EXPECT_THROW(stream.ReadByte(), NotImplementedError);

    // The first 4096 bytes have filled the reserved chunk before the source runs out, and they
    // stay in the stream.
    EXPECT_THROW(stream.Write(Counting(5000), 0, 6000), std::out_of_range);
    EXPECT_EQ(stream.Length(), 4096);
}

TEST(AsyncStreamTest, CompletesAtOnceUnlessCancelled) {
    ReadOnlyMemoryStream in(Counting(3));
    ChunkedMemoryStream out;
    Bytes buffer(4);
    std::stop_source cancelled;
    cancelled.request_stop();

    // A wrong range is thrown by the call itself, ahead of the cancellation. The cancellation on
    // the next line arrives only through get().
    EXPECT_THROW(ReadAsync(in, buffer, 0, 5, cancelled.get_token()), std::out_of_range);
    EXPECT_THROW(ReadAsync(in, buffer, 0, 4, cancelled.get_token()).get(), CancelledError);
    EXPECT_THROW(WriteAsync(out, buffer, 0, 4, cancelled.get_token()).get(), CancelledError);

    // All three bytes are still there, so the cancelled read took none.
    EXPECT_EQ(ReadAsync(in, buffer, 0, 4).get(), 3);
    WriteAsync(out, buffer, 1, 2).get();
    FlushAsync(out).get();
    EXPECT_THAT(out.ToArray(), ElementsAre(1, 2));
}

}  // namespace
}  // namespace Zorlo::IO
