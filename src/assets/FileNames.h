/// The names of the files that a manifest lists. They come from a server, so they are checked before they
/// are joined to a folder.
#pragma once

#include <string_view>

namespace Zorlo {

/// False for a name that is empty, is absolute or has a ".." segment, with either separator.
bool StaysInsideFolder(std::string_view name);

}  // namespace Zorlo
