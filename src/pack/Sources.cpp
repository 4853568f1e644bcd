/*
 * Gives the packing steps their source files by relative name, and puts a file's path before the
 * message of a fault in it. The description is parsed during construction, so the steps can rely
 * on it.
 */
#include "pack/Sources.h"

#include <algorithm>
#include <filesystem>

#include "engine/base/Files.h"

namespace Zorlo::Pack {

namespace fs = std::filesystem;

Sources::Sources(std::string folder) : m_folder(std::move(folder)) {
    Read(ContentDescription::kFileName,
         [this](Bytes text) { m_description = ContentDescription::Parse(text); });
}

std::vector<std::string> Sources::List(std::string_view folder, std::string_view extension) const {
    if (!fs::is_directory(PathOf(folder)))
        Fail(folder, "there is no such folder");
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(PathOf(folder))) {
        // The name starts from the source folder again, as in "art/a/b.png", so that it can be
        // handed to Read.
        const std::string file = folder / entry.path().lexically_relative(PathOf(folder));
        // Looking for "/." anywhere also drops files inside hidden folders, such as
        // "art/.cache/b.png".
        if (!entry.is_directory() && file.ends_with(extension) && file.find("/.") == std::string::npos)
            files.push_back(file);
    }
    // The file system lists entries in no fixed order.
    std::ranges::sort(files);
    return files;
}

void Sources::Read(std::string_view file, const Delegate<void(Bytes)>& use) const {
    // Outside the try, so an error from reading itself passes on unchanged.
    Bytes content = Files::Read(PathOf(file));
    try {
        use(std::move(content));
    } catch (const std::exception& error) {
        Fail(file, error.what());
    }
}

bool Sources::HasFolder(std::string_view folder) const { return fs::is_directory(PathOf(folder)); }

void Sources::Fail(std::string_view file, std::string_view fault) const {
    throw std::runtime_error(PathOf(file).append(": ").append(fault));
}

std::string Sources::PathOf(std::string_view file) const { return fs::path(m_folder) / file; }

}  // namespace Zorlo::Pack
