/// The hot-update layer's code as it ships: one text chunk, "zhotfix.bytes", joined from its source files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zorlo::HotChunk {

struct SourceFile {
    std::string name;
    std::string text;
};

/// The interpreter's complaint when `text` does not compile, "LINE: message"; none when it does.
std::optional<std::string> SyntaxError(std::string_view text);

/// The files in the order given, each in a block of its own so that its locals stay its own. A file's
/// lines keep their numbers relative to its first line.
std::string Join(const std::vector<SourceFile>& files);

}  // namespace Zorlo::HotChunk
