/*
 * Locates and reads raw files, turning failures to read into a log line and an empty optional.
 * InstalledPath picks the downloaded or the packaged copy through PathIn, which checks the name
 * before joining it. ReadAsync hands its location to Read, which chooses the reader by whether
 * that is an address.
 */
#include "assets/loading/DataFiles.h"

#include <fmt/format.h>

#include "assets/ABPath.h"
#include "assets/FileNames.h"
#include "engine/base/Files.h"
#include "engine/platform/Device.h"
#include "framework/core/log/XLog.h"
#include "framework/core/utils/Paths.h"

namespace Zorlo::DataFiles {

namespace {

bool IsAddress(std::string_view location) { return location.find("://") != std::string_view::npos; }

Bytes Fetch(const std::string& address) {
    constexpr std::string_view kFileScheme = "file://";
    if (!address.starts_with(kFileScheme))
        throw std::runtime_error("Unsupported scheme");
    Bytes body = Files::Read(address.substr(kFileScheme.size()));
    if (body.empty())
        throw std::runtime_error("Empty body");
    return body;
}

Bytes ReadFile(const std::string& path) {
    if (!Files::Exists(path))
        throw std::runtime_error("File not Exists");
    return Files::Read(path);
}

}  // namespace

std::optional<std::string> PathIn(std::string_view folder, std::string_view name) {
    if (StaysInsideFolder(name))
        return ColdUtils::MergePath(folder, name);
    XLog::LogError(fmt::format("Refused the file name '{}': it names nothing inside its folder.", name));
    return std::nullopt;
}

std::optional<std::string> InstalledPath(std::string_view fileName) {
    if (!Engine::Device().isPlaying)
        return PathIn(Engine::Device().dataFolder + "/../Data", fileName);

    ABPath& paths = ABPath::instance();
    if (!paths.inStream()) {
        std::optional<std::string> downloaded = PathIn(paths.dataPath(), fileName);
        // A refused name returns at once, as the packaged folder would refuse it again. Only an
        // accepted name without a downloaded file goes on to the packaged copy.
        if (!downloaded || Files::Exists(*downloaded))
            return downloaded;
    }
    return PathIn(paths.streamPath(), fileName);
}

std::optional<Bytes> Read(const std::string& location) {
    const bool isAddress = IsAddress(location);
    try {
        return isAddress ? Fetch(location) : ReadFile(location);
    } catch (const std::exception& error) {
        const char* const kind = isAddress ? "by www error" : "error";
        XLog::LogError(fmt::format(" GetStreamingAsset {} {} {}", location, kind, error.what()));
        return std::nullopt;
    }
}

Task ReadAsync(std::string location, BytesCallback callback) {
    if (IsAddress(location))
        co_yield Wait::NextFrame();
    std::optional<Bytes> bytes = Read(location);
    // Called after a failed read too, with no bytes. It runs outside Read's try block, so its own
    // exceptions are not caught there.
    if (callback)
        callback(std::move(bytes));
}

}  // namespace Zorlo::DataFiles
