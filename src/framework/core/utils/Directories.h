/// Making and tidying folders. Failures throw std::filesystem::filesystem_error.
#pragma once

#include <string>

namespace Zorlo::ConvertUtils {

/// With its missing parents.
void CreateDir(const std::string& directory);

/// Deletes the empty folders below `directory`, at any depth. It makes one pass from the top, so a folder
/// that the pass itself empties is left for the next. Links are neither followed nor deleted.
void RemoteEmptyDir(const std::string& directory);

}  // namespace Zorlo::ConvertUtils
