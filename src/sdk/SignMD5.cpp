/*
 * Both functions feed their input piece by piece into a Digest and return its result as
 * hexadecimal text. The pieces do not affect the result, only how much is handed over at once.
 */
#include "sdk/SignMD5.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>
#include <vector>

#include "framework/core/buffers/Stream.h"
#include "framework/core/text/HexText.h"

namespace Zorlo::SignMD5 {

namespace {

constexpr size_t kDigestSize = 16;

// Serves for one digest: construct, Add any number of times, then Finish once. A failing OpenSSL
// step throws.
class Digest {
public:
    // The context is created by its member initializer before this body runs; a null one is caught
    // before OpenSSL uses it.
    Digest() { Require(m_context && EVP_DigestInit_ex(m_context.get(), EVP_md5(), nullptr)); }

    void Add(const void* data, size_t size) { Require(EVP_DigestUpdate(m_context.get(), data, size)); }

    std::string Finish() {
        std::array<uint8_t, kDigestSize> digest{};
        Require(EVP_DigestFinal_ex(m_context.get(), digest.data(), nullptr));
        return ConvertUtils::ToHexString(digest);
    }

private:
    static void Require(bool succeeded) {
        if (!succeeded)
            throw std::runtime_error("OpenSSL cannot compute an MD5 digest");
    }

    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> m_context{EVP_MD_CTX_new(), &EVP_MD_CTX_free};
};

}  // namespace

std::string MD5(std::string_view text) {
    Digest digest;
    // 150000 bytes go in as 65536, 65536 and 18928; an empty text skips the loop and gives the
    // digest of no bytes.
    for (size_t offset = 0; offset < text.size(); offset += kDefaultBufferSize)
        digest.Add(text.data() + offset, std::min<size_t>(kDefaultBufferSize, text.size() - offset));
    return digest.Finish();
}

std::string CalculateMD5(IO::Stream& stream, int32_t bufferSize) {
    if (bufferSize < 1)
        throw std::out_of_range("bufferSize");
    Digest digest;
    std::vector<uint8_t> buffer(static_cast<size_t>(bufferSize));
    // A read of 0 ends the loop. Only the bytes just read are added, since a short read leaves
    // older ones behind them.
    while (const int32_t read = stream.Read(buffer))
        digest.Add(buffer.data(), static_cast<size_t>(read));
    return digest.Finish();
}

}  // namespace Zorlo::SignMD5
