/*
 * Gives a test its own uniquely named folder under the system's temporary directory, and reads and
 * writes whole files in it by relative name.
 */
#include "support/TempFolder.h"

#include <cstdlib>
#include <filesystem>

#include "engine/base/Files.h"

namespace Zorlo::Testing {

TempFolder::TempFolder() : m_path(std::filesystem::temp_directory_path() / "zorlo-test-XXXXXX") {
    // mkdtemp overwrites the six X's in place, so m_path then holds the real name.
    if (!mkdtemp(m_path.data()))
        throw std::system_error(errno, std::generic_category(), m_path);
}

TempFolder::~TempFolder() {
    // The overload with an error code does not throw for a failed removal, which a destructor must
    // not let out.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string TempFolder::Write(std::string_view name, std::string_view content) const {
    const std::filesystem::path path = *this / name;
    std::filesystem::create_directories(path.parent_path());
    Files::Replace(path, AsBytes(content));
    return path;
}

std::string TempFolder::Read(std::string_view name) const {
    return std::string(AsText(Files::Read(*this / name)));
}

}  // namespace Zorlo::Testing
