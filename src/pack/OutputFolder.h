/// The packer's output. Files gather in a draft beside the folder, which takes its place only when all is
/// well. Names are '/'-separated paths inside the folder.
#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "engine/base/Bytes.h"

namespace Zorlo::Pack {

class OutputFolder {
public:
    /// Throws when the folder holds anything that an earlier run did not put there.
    explicit OutputFolder(const std::string& path);
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;
    ~OutputFolder();

    /// Answers where the file lies until Commit. Throws for a name that is taken or leads outside the folder.
    std::string Write(const std::string& name, ByteSpan content);
    /// A file that the run needs but the folder does not take. Answers where it lies until the end of the
    /// run.
    std::string WriteAside(const std::string& name, ByteSpan content);
    void Commit();

private:
    void CheckIsOurs() const;
    std::filesystem::path Draft() const { return m_scratch / "new"; }
    std::filesystem::path Aside() const { return m_scratch / "aside"; }

    std::filesystem::path m_path;
    std::filesystem::path m_scratch;
    std::set<std::string> m_names;
};

}  // namespace Zorlo::Pack
