/// The folder of sources. Its files are named by '/'-separated paths from that folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Bytes.h"
#include "engine/base/Delegate.h"
#include "pack/ContentDescription.h"

namespace Zorlo::Pack {

class Sources {
public:
    explicit Sources(std::string folder);

    const ContentDescription& Description() const { return m_description; }

    /// The files in and below a folder, in the order of their paths. Hidden ones are passed over.
    std::vector<std::string> List(std::string_view folder, std::string_view extension = {}) const;

    bool HasFolder(std::string_view folder) const;

    /// Hands the file's content to `use`, and blames the file for any error that `use` throws.
    void Read(std::string_view file, const Delegate<void(Bytes content)>& use) const;

    [[noreturn]] void Fail(std::string_view file, std::string_view fault) const;

private:
    std::string PathOf(std::string_view file) const;

    std::string m_folder;
    ContentDescription m_description;
};

}  // namespace Zorlo::Pack
