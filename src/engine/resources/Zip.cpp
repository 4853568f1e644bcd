/*
 * Reads bundles from disk and builds them in memory through libzip. A ZipReader holds an archive
 * open for reading, and a name's position in Names is the index that Read unpacks. WriteZip adds
 * the files to an archive over a memory source, closes it, which writes it out, and then reads the
 * finished bytes back.
 */
#include "engine/resources/Zip.h"

#include <zip.h>

#include "engine/base/ScopeExit.h"
#include "engine/resources/Asset.h"

namespace Zorlo::Engine {

namespace {

[[noreturn]] void Fail(zip_error_t* error) { throw ResourceError(zip_error_strerror(error)); }

[[noreturn]] void FailWithCode(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const ScopeExit release([&] { zip_error_fini(&error); });
    Fail(&error);
}

void AddFile(zip_t* archive, const std::string& name, const Bytes& content) {
    // A DOS date holds the day in its low five bits, the month in the next four and the years
    // since 1980 above: 1 << 5 | 1 is 33, so day 1, month 1, year 0. Without a fixed date the
    // bytes would vary with the time of writing.
    constexpr zip_uint16_t kFirstOfJanuary1980 = 1 << 5 | 1;
    // The source borrows the content without a copy, so the caller's map must outlive zip_close.
    zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
    const zip_int64_t index = source ? zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
    // The archive takes over the source when the add succeeds; after a failure it is still ours to
    // free.
    if (index < 0)
        zip_source_free(source);
    if (index < 0 || zip_file_set_dostime(archive, index, 0, kFirstOfJanuary1980, 0) != 0)
        Fail(zip_get_error(archive));
}

Bytes ReadWhole(zip_source_t* source) {
    zip_stat_t facts;
    if (zip_source_stat(source, &facts) != 0 || zip_source_open(source) != 0)
        Fail(zip_source_error(source));
    const ScopeExit close([&] { zip_source_close(source); });
    Bytes content(facts.size);
    if (zip_source_read(source, content.data(), content.size()) != std::ssize(content))
        Fail(zip_source_error(source));
    return content;
}

}  // namespace

ZipReader::ZipReader(const std::string& path) : m_archive(nullptr, &zip_discard) {
    int code = 0;
    m_archive.reset(zip_open(path.c_str(), ZIP_RDONLY, &code));
    if (!m_archive)
        FailWithCode(code);
}

std::vector<std::string> ZipReader::Names() const {
    std::vector<std::string> names;
    for (zip_int64_t i = 0, count = zip_get_num_entries(m_archive.get(), 0); i < count; ++i) {
        const char* name = zip_get_name(m_archive.get(), i, 0);
        if (!name)
            Fail(zip_get_error(m_archive.get()));
        names.emplace_back(name);
    }
    return names;
}

Bytes ZipReader::Read(size_t index) const {
    zip_stat_t facts;
    if (zip_stat_index(m_archive.get(), index, 0, &facts) != 0)
        Fail(zip_get_error(m_archive.get()));
    // Tested before the buffer is allocated, since the size comes from the archive.
    if (facts.size > kMaxFileSize)
        throw ResourceError("the file is too large");
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen_index(m_archive.get(), index, 0),
                                                                 &zip_fclose);
    if (!file)
        Fail(zip_get_error(m_archive.get()));

    // The checksum is compared by the read that finds the end, for which the spare byte leaves room.
    Bytes content(facts.size + 1);
    // With a stated size of 5 the buffer has 6 bytes. Five bytes of data leave room for a last
    // read, which returns 0; longer data fills the sixth byte, and the comparison after the loop
    // refuses it.
    size_t filled = 0;
    while (const zip_int64_t count =
               zip_fread(file.get(), content.data() + filled, content.size() - filled)) {
        if (count < 0)
            Fail(zip_file_get_error(file.get()));
        filled += count;
    }
    if (filled != facts.size)
        throw ResourceError("the file does not have the size that the bundle states");
    content.pop_back();
    return content;
}

Bytes WriteZip(const std::map<std::string, Bytes>& files) {
    if (files.empty())
        throw ResourceError("a bundle needs at least one file");
    const std::unique_ptr<zip_source_t, void (*)(zip_source_t*)> memory(
        zip_source_buffer_create(nullptr, 0, 0, nullptr), &zip_source_free);
    zip_t* archive = memory ? zip_open_from_source(memory.get(), ZIP_TRUNCATE, nullptr) : nullptr;
    if (!archive)
        FailWithCode(ZIP_ER_MEMORY);
    // The open archive owns one reference to the source and `memory` needs its own, or closing
    // would free the bytes before ReadWhole gets them.
    zip_source_keep(memory.get());

    // Closing frees the archive, unless it fails.
    const ScopeExit discard([&] { zip_discard(archive); });
    for (const auto& [name, content] : files)
        AddFile(archive, name, content);
    if (zip_close(archive) != 0)
        Fail(zip_get_error(archive));
    archive = nullptr;
    return ReadWhole(memory.get());
}

}  // namespace Zorlo::Engine
