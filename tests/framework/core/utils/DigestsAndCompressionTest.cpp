/*
 * Checks digests, Base64 and the zlib and gzip wrappers against fixed values, round trips and
 * damaged input. Digest failures are logged and returned as a text, while decoding and
 * decompression throw: invalid_argument for bad Base64, runtime_error for a bad stream.
 */
#include <random>

#include "framework/core/text/HexText.h"
#include "framework/core/utils/Compression.h"
#include "framework/core/utils/Digests.h"
#include "framework/core/utils/Zlib.h"
#include "support/Fixtures.h"

namespace Zorlo::XUtils {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using DigestsTest = Testing::FrameworkTest;
using CompressionTest = Testing::FrameworkTest;

TEST_F(DigestsTest, TextsBytesAndFilesGiveThePublishedDigests) {
    EXPECT_EQ(md5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(HashToMD5Hex("a"), "0cc175b9c0f1b6a831c399e269772661");
    EXPECT_EQ(ColdUtils::Md5Bytes(AsBytes("abc")), "900150983cd24fb0d6963f7d28e17f72");
    // Long enough that a reader working in blocks has to join them correctly.
    EXPECT_EQ(md5file(m_persistent.Write("large", std::string(1'000'000, 'a'))),
              "7707d6ae4e027c70eea2a935c2296f21");
}

TEST_F(DigestsTest, AFileThatCannotBeReadIsLoggedAndMatchesNothing) {
    // A missing file and a directory: neither can be read as a file. The returned "ERROR" can
    // never equal a digest of 32 hex digits.
    for (const std::string& path : {m_persistent / "missing", m_persistent.Path()}) {
        EXPECT_EQ(md5file(path), "ERROR");
        EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("md5file() fail, error:")));
    }
}

TEST_F(CompressionTest, Base64IsPaddedAndStrict) {
    const std::pair<const char*, const char*> pairs[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}, {"中?>>", "5LitPz4+"}};
    for (const auto& [plain, encoded] : pairs) {
        EXPECT_EQ(Encode(plain), encoded);
        EXPECT_EQ(Decode(encoded), plain);
    }
    // The text decodes to the single byte FF, which is not UTF-8 and is replaced.
    EXPECT_EQ(Decode("/w=="), "\uFFFD");
    // Missing padding, padding in the wrong place, data after the padding, a character of the URL
    // alphabet, and a space.
    for (const char* bad : {"Zg", "Z===", "====", "Zg==Zg==", "Zm9-", "Zm 9"})
        EXPECT_THROW(Decode(bad), std::invalid_argument) << bad;
}

TEST_F(CompressionTest, ReadsTheStreamsOfOtherWritersAndItsOwn) {
    EXPECT_EQ(AsText(Zlib::Inflate(ConvertUtils::HexToBin("789ccb48cdc9c90700062c0215"))), "hello");
    EXPECT_EQ(Decompress("H4sIAAAAAAACA8tIzcnJV3iyYy0ARrxZOwkAAAA="), "hello 中");
    EXPECT_EQ(Decompress(Compress("")), "");

    // Half noise and half zeros: both directions outgrow their first output many times.
    Bytes large(400'000);
    // The generator has its default seed, so the noise is the same in each run.
    std::generate_n(large.begin(), large.size() / 2, std::minstd_rand());
    EXPECT_TRUE(Zlib::Inflate(Zlib::Deflate(large)) == large);

    // The target already holds 100 bytes, more than the packed text needs; any left over would
    // spoil the stream read below.
    CompressFile(m_persistent.Write("plain", "one "), m_persistent.Write("packed", std::string(100, 'x')));
    const std::string twoMembers =
        m_persistent.Read("packed").append(AsText(ZipCompressBytes(AsBytes("two"))));
    // A gzip file may consist of several members one after another, and all must be read: "one "
    // and then "two".
    EXPECT_EQ(DecompressFile(m_persistent.Write("packed", twoMembers)), "one two");
}

TEST_F(CompressionTest, RefusesEveryCutDamageAndTheOtherFormat) {
    for (const Zlib::Format format : {Zlib::Format::Zlib, Zlib::Format::Gzip}) {
        Bytes stream = Zlib::Deflate(AsBytes("some content"), format);
        // Covers each proper prefix, from no bytes to all but the last.
        for (size_t size = 0; size < stream.size(); ++size)
            EXPECT_THROW(Zlib::Inflate(ByteSpan(stream).first(size), format), std::runtime_error) << size;
        // The last byte belongs to the trailer, the checksum in zlib and the length in gzip, so
        // the content is intact and the trailer check alone can fail.
        stream.back() ^= 1;
        EXPECT_THROW(Zlib::Inflate(stream, format), std::runtime_error);
    }
    EXPECT_THROW(ZipDecompressBytes(Zlib::Deflate(AsBytes("x"))), std::runtime_error);
    // Valid Base64, but the decoded bytes are not a gzip stream.
    EXPECT_THROW(Decompress("Zm9vYmFy"), std::runtime_error);

    EXPECT_THROW(Decompress("no!"), std::invalid_argument);
    // Exactly one entry: the bad Base64 text is logged with its input, the failed streams above
    // are not.
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("Decompress---->>>>no!")));
}

}  // namespace
}  // namespace Zorlo::XUtils
