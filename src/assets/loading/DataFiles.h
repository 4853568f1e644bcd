/// Raw data files: tables, scripts, maps and manifests. Every failure is logged and gives no bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Bytes.h"
#include "engine/base/Delegate.h"
#include "engine/tasks/Task.h"

namespace Zorlo {

using BytesCallback = Delegate<void(std::optional<Bytes>)>;

namespace DataFiles {

/// The path of a file in `folder`; none for a name that would leave it.
std::optional<std::string> PathIn(std::string_view folder, std::string_view name);

/// The copy that belongs to the installation in use: the downloaded one if there is one, else the packaged.
std::optional<std::string> InstalledPath(std::string_view fileName);

/// `location` is a path or a "file://" address.
std::optional<Bytes> Read(const std::string& location);
/// An address answers a frame later, a path within the first step.
Task ReadAsync(std::string location, BytesCallback callback);

}  // namespace DataFiles

}  // namespace Zorlo
