/// A folder that is removed, with all it holds, when the test ends.
#pragma once

#include <string>
#include <string_view>

namespace Zorlo::Testing {

class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const std::string& Path() const { return m_path; }
    std::string operator/(std::string_view name) const { return m_path + "/" + std::string(name); }

    /// Makes the folders on the way, and returns the file's path.
    std::string Write(std::string_view name, std::string_view content) const;
    std::string Read(std::string_view name) const;

private:
    std::string m_path;
};

}  // namespace Zorlo::Testing
