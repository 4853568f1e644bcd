/*
 * Creates folders and removes empty ones, listing all folders before deleting any so that the
 * directory walk never runs over a tree that is changing.
 */
#include "framework/core/utils/Directories.h"

#include <filesystem>
#include <vector>

namespace Zorlo::ConvertUtils {

namespace fs = std::filesystem;

void CreateDir(const std::string& directory) { fs::create_directories(directory); }

void RemoteEmptyDir(const std::string& directory) {
    std::vector<fs::path> folders;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(directory)) {
        // symlink_status looks at the link itself, so a link to a folder is not taken for one.
        if (fs::is_directory(entry.symlink_status()))
            folders.push_back(entry.path());
    }
    // Parents come before their children: if a holds only the empty b, a is not yet empty when
    // tested, and just b goes.
    for (const fs::path& folder : folders) {
        if (fs::is_empty(folder))
            fs::remove(folder);
    }
}

}  // namespace Zorlo::ConvertUtils
