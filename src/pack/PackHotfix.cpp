/*
 * Joins the Lua files of the hotfix folder into one chunk and adds it to the package as a data
 * file. Each file's syntax is checked alone, then that of the joined chunk; with no such folder,
 * or no Lua files in it, nothing is added.
 */
#include <fmt/core.h>

#include "engine/base/Bytes.h"
#include "framework/core/facades/GameConst.h"
#include "hotfix/HotChunk.h"
#include "pack/Package.h"
#include "pack/Sources.h"
#include "pack/Steps.h"

namespace Zorlo::Pack {

namespace {

constexpr std::string_view kFolder = "hotfix";

}  // namespace

void PackHotfix(const Sources& sources, Package& package) {
    if (!sources.HasFolder(kFolder))
        return;
    std::vector<HotChunk::SourceFile> files;
    for (const std::string& file : sources.List(kFolder, ".lua")) {
        sources.Read(file, [&](Bytes text) {
            const std::string_view source = AsText(text);
            if (const std::optional<std::string> error = HotChunk::SyntaxError(source))
                throw std::invalid_argument(fmt::format("line {}", *error));
            // The view points into text, which ends with this callback, so the source is copied.
            files.push_back({file, std::string(source)});
        });
    }
    if (files.empty())
        return;
    const std::string chunk = HotChunk::Join(files);
    if (const std::optional<std::string> error = HotChunk::SyntaxError(chunk))
        sources.Fail(kFolder, fmt::format("the joined chunk does not compile: line {}", *error));
    package.AddDataFile(std::string(GameConst::ZHotfixBytesName), AsBytes(chunk));
}

}  // namespace Zorlo::Pack
