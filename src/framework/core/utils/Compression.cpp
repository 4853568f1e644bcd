/*
 * Carries text and files between plain, gzip and Base64 forms. Compress makes gzip and then
 * Base64, and Decompress undoes them in reverse order; the file functions leave out the Base64
 * step. Decoded bytes pass through Utf::Repair before they are returned as text, while the Zip
 * functions hand over raw bytes.
 */
#include "framework/core/utils/Compression.h"

#include <openssl/evp.h>

#include <limits>
#include <stdexcept>

#include "engine/base/Files.h"
#include "framework/core/log/XLog.h"
#include "framework/core/text/Strings.h"
#include "framework/core/text/Utf.h"
#include "framework/core/utils/Zlib.h"

namespace Zorlo::XUtils {

namespace {

// Base64 writes each group of three bytes as four digits.
constexpr size_t kGroupBytes = 3;
constexpr size_t kGroupDigits = 4;
constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

/// OpenSSL counts in an int, the longer side of the conversion included.
int CheckedSize(size_t size) {
    // Three bytes become four digits, so the limit is 2147483647 / 4 * 3 = 1610612733 bytes;
    // dividing first keeps the product in range.
    if (size > std::numeric_limits<int>::max() / kGroupDigits * kGroupBytes)
        throw std::length_error("Too much data for Base64");
    return static_cast<int>(size);
}

std::string ToBase64(ByteSpan bytes) {
    const size_t groups = (bytes.size() + kGroupBytes - 1) / kGroupBytes;
    // The extra byte is for the zero that EVP_EncodeBlock writes after the digits: 5 bytes make 2
    // groups, 8 digits and a buffer of 9. The returned length leaves that zero out.
    Bytes terminated(groups * kGroupDigits + 1);
    const int length = EVP_EncodeBlock(terminated.data(), bytes.data(), CheckedSize(bytes.size()));
    return {terminated.begin(), terminated.begin() + length};
}

Bytes FromBase64(std::string_view text) {
    // OpenSSL takes padding anywhere, and decodes it as zeros.
    const std::string_view digits = Strings::TrimEnd(text, '=');
    const size_t padding = text.size() - digits.size();
    // At most two '=' can close a group: "QQ==" is accepted, "Q===" is not.
    if (text.size() % kGroupDigits != 0 || padding >= kGroupBytes ||
        digits.find_first_not_of(kDigits) != digits.npos)
        throw std::invalid_argument("The text is not Base64");
    if (text.empty())
        return {};

    Bytes bytes(text.size() / kGroupDigits * kGroupBytes);
    EVP_DecodeBlock(bytes.data(), AsBytes(text).data(), CheckedSize(text.size()));
    // Each four digits decode to three bytes, padding included, so the zeros made from '=' are cut
    // off: "QQ==" gives 3 bytes, of which 1 stays.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::string GunzipText(ByteSpan stream) { return Utf::Repair(AsText(ZipDecompressBytes(stream))); }

}  // namespace

std::string Encode(std::string_view message) { return ToBase64(AsBytes(message)); }

std::string Decode(std::string_view message) { return Utf::Repair(AsText(FromBase64(message))); }

std::string Compress(std::string_view source) { return ToBase64(ZipCompressBytes(AsBytes(source))); }

std::string Decompress(std::string_view source) {
    Bytes stream;
    try {
        stream = FromBase64(source);
    } catch (const std::invalid_argument&) {
        // Only a Base64 failure is logged, with the whole text, before the same exception goes on
        // to the caller. Unpacking happens after the try block, so its errors pass unlogged.
        XLog::LogError("Decompress---->>>>" + std::string(source));
        throw;
    }
    return GunzipText(stream);
}

Bytes ZipCompressBytes(ByteSpan arrBytes) { return Zlib::Deflate(arrBytes, Zlib::Format::Gzip); }

Bytes ZipDecompressBytes(ByteSpan arrBytes) { return Zlib::Inflate(arrBytes, Zlib::Format::Gzip); }

void CompressFile(const std::string& infile, const std::string& outfile) {
    // The input is read and compressed in full before Replace is called, so an exception up to
    // then leaves `outfile` untouched, and both names may be the same.
    Files::Replace(outfile, ZipCompressBytes(Files::Read(infile)));
}

std::string DecompressFile(const std::string& infile) { return GunzipText(Files::Read(infile)); }

}  // namespace Zorlo::XUtils
