/// Turns a folder of content sources into the files that the client finds in its packaged folder.
/// docs/content.md describes both.
#pragma once

#include <string>

namespace Zorlo::Pack {

/// Answers the number of files that the manifest lists. A fault throws with one line that names the file, and
/// leaves `outFolder` as it was.
int PackContent(const std::string& sourceFolder, const std::string& outFolder);

}  // namespace Zorlo::Pack
