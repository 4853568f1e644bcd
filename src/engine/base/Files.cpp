/*
 * Reads and writes whole files through C streams that close themselves when a scope is left. Open
 * and Fail turn a failed call into an exception, and Replace and Append share Write.
 */
#include "engine/base/Files.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/base/ScopeExit.h"

namespace Zorlo::Files {

namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Reads errno, so it must directly follow the failed call, before another call can overwrite it.
[[noreturn]] void Fail(const std::string& path) {
    throw std::system_error(errno, std::generic_category(), path);
}

File Open(const std::string& path, const char* mode) {
    File file(std::fopen(path.c_str(), mode), &std::fclose);
    if (!file)
        Fail(path);
    return file;
}

void Write(const std::string& path, const char* mode, ByteSpan content) {
    File file = Open(path, mode);
    // One item of the full size makes a short write return 0. Empty content would return 0 too, so
    // it skips the call.
    if (!content.empty() && std::fwrite(content.data(), content.size(), 1, file.get()) != 1)
        Fail(path);
    // Buffered bytes may reach the disk only here, so a full disk can show up this late. Releasing
    // first keeps the stream from being closed twice.
    if (std::fclose(file.release()) != 0)
        Fail(path);
}

}  // namespace

bool Exists(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

Bytes Read(const std::string& path) {
    constexpr size_t kUnknownSizeGuess = 4096;
    const File file = Open(path, "rbe");

    // The size is only a hint: the kernel's own files report none. One spare byte lets the read see the end.
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);
    Bytes content(error || size == 0 ? kUnknownSizeGuess : size + 1);
    size_t filled = 0;
    // A full buffer means that more may follow. A 10-byte file gets 11 bytes, reads 10 and stops;
    // 4096 bytes read into the guessed size double the buffer and read on.
    while ((filled += std::fread(&content[filled], 1, content.size() - filled, file.get())) == content.size())
        content.resize(filled * 2);
    if (std::ferror(file.get()))
        Fail(path);
    content.resize(filled);
    return content;
}

void ReadInPieces(const std::string& path, const Delegate<void(ByteSpan)>& consume) {
    constexpr size_t kPieceSize = 64 * 1024;
    const File file = Open(path, "rbe");
    Bytes piece(kPieceSize);
    while (const size_t size = std::fread(piece.data(), 1, piece.size(), file.get()))
        consume(ByteSpan(piece).first(size));
    if (std::ferror(file.get()))
        Fail(path);
}

void Replace(const std::string& path, ByteSpan content) {
    const std::string draft = path + ".writing";
    // After a successful rename the draft's name is gone and this removes nothing. On failure, the
    // exception has taken its errno before this runs.
    const ScopeExit removeDraft([&] { std::remove(draft.c_str()); });
    Write(draft, "wbe", content);
    if (std::rename(draft.c_str(), path.c_str()) != 0)
        Fail(path);
}

void Append(const std::string& path, ByteSpan content) { Write(path, "abe", content); }

}  // namespace Zorlo::Files
