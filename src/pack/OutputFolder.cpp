#include "pack/OutputFolder.h"

#include <fmt/format.h>

#include <cstdlib>

#include "assets/FileNames.h"
#include "engine/base/Files.h"

namespace Zorlo::Pack {

namespace fs = std::filesystem;

namespace {

/// Lists a run's files, itself included, each between two line ends. They are all that the next may remove.
constexpr const char* kReceiptName = ".packed";

fs::path PlaceInside(const fs::path& folder, const std::string& name) {
    if (!StaysInsideFolder(name))
        throw std::invalid_argument("\"" + name + "\" would lie outside the folder");
    const fs::path path = folder / name;
    fs::create_directories(path.parent_path());
    return path;
}

}  // namespace

OutputFolder::OutputFolder(const std::string& path)
    : m_path((fs::weakly_canonical(fs::absolute(path)) / "").parent_path()) {
    CheckIsOurs();
    fs::create_directories(m_path.parent_path());
    std::string scratch = m_path.string() + ".packing-XXXXXX";
    if (!mkdtemp(scratch.data()))
        throw std::system_error(errno, std::generic_category(), m_path);
    m_scratch = scratch;
    fs::create_directory(Draft());
}

OutputFolder::~OutputFolder() {
    std::error_code ignored;
    fs::remove_all(m_scratch, ignored);
}

void OutputFolder::CheckIsOurs() const {
    if (!fs::exists(m_path))
        return;
    if (!fs::is_directory(m_path))
        throw std::runtime_error(m_path.string() + ": not a folder");
    const Bytes receipt = Files::Exists(m_path / kReceiptName) ? Files::Read(m_path / kReceiptName) : Bytes();
    const auto listed = [&](const std::string& line) {
        return AsText(receipt).find(line) != std::string::npos;
    };
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(m_path)) {
        const std::string name = entry.path().lexically_relative(m_path).generic_string();
        const fs::file_status status = entry.symlink_status();
        // A folder is the run's when a file that the run wrote lies in it.
        const bool ours = fs::is_directory(status)      ? listed(fmt::format("\n{}/", name))
                          : fs::is_regular_file(status) ? listed(fmt::format("\n{}\n", name))
                                                        : false;
        if (!ours)
            throw std::runtime_error(entry.path().string() +
                                     ": not the packer's own, so the folder is left alone");
    }
}

std::string OutputFolder::Write(const std::string& name, ByteSpan content) {
    if (m_names.contains(name))
        throw std::runtime_error("the package already has a file \"" + name + "\"");
    const fs::path path = PlaceInside(Draft(), name);
    m_names.insert(name);
    Files::Replace(path, content);
    return path;
}

std::string OutputFolder::WriteAside(const std::string& name, ByteSpan content) {
    const fs::path path = PlaceInside(Aside(), name);
    Files::Replace(path, content);
    return path;
}

void OutputFolder::Commit() {
    Write(kReceiptName, AsBytes(fmt::format("\n{}\n{}\n", kReceiptName, fmt::join(m_names, "\n"))));
    const fs::path previous = m_scratch / "previous";
    if (fs::exists(m_path))
        fs::rename(m_path, previous);
    try {
        fs::rename(Draft(), m_path);
    } catch (const fs::filesystem_error&) {
        std::error_code ignored;
        fs::rename(previous, m_path, ignored);
        throw;
    }
}

}  // namespace Zorlo::Pack
