/*
 * Computes MD5 through OpenSSL's EVP interface, over bytes in memory or over a file that arrives
 * in pieces. Both paths create one Md5, feed it and finish it. A failed OpenSSL step throws, which
 * md5Bytes passes on and md5file turns into a log entry and its error text.
 */
#include "framework/core/utils/Digests.h"

#include <openssl/evp.h>

#include <array>
#include <memory>
#include <stdexcept>

#include "engine/base/Files.h"
#include "framework/core/log/XLog.h"
#include "framework/core/text/HexText.h"

namespace Zorlo::XUtils {

namespace {

class Md5 {
public:
    Md5() { Require(m_context && EVP_DigestInit_ex(m_context.get(), EVP_md5(), nullptr)); }

    void Add(ByteSpan bytes) { Require(EVP_DigestUpdate(m_context.get(), bytes.data(), bytes.size())); }

    // Ends the computation: the context accepts no more bytes afterwards, so one object serves one
    // digest.
    std::string Finish() {
        std::array<uint8_t, kDigestSize> digest{};
        Require(EVP_DigestFinal_ex(m_context.get(), digest.data(), nullptr));
        return ConvertUtils::ToHexString(digest);
    }

private:
    static constexpr size_t kDigestSize = 16;

    static void Require(bool succeeded) {
        if (!succeeded)
            throw std::runtime_error("OpenSSL cannot compute an MD5 digest");
    }

    // May be null when OpenSSL has no memory, which the constructor checks before using it. As a
    // member it is freed even if that constructor throws.
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> m_context{EVP_MD_CTX_new(), &EVP_MD_CTX_free};
};

}  // namespace

std::string md5Bytes(ByteSpan bytes) {
    Md5 digest;
    digest.Add(bytes);
    return digest.Finish();
}

std::string md5file(const std::string& file) {
    try {
        Md5 digest;
        Files::ReadInPieces(file, [&](ByteSpan piece) { digest.Add(piece); });
        return digest.Finish();
    } catch (const std::exception& error) {
        XLog::LogError("md5file() fail, error:", error);
        return "ERROR";
    }
}

}  // namespace Zorlo::XUtils
