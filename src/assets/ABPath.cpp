/*
 * Turns the device facts and the mode flags into folder paths. Setup runs from the constructor,
 * stores the platform name and the data folder, creates that folder and hands the separator to
 * ColdUtils, which holds it from then on. The path methods combine these values with the flags at
 * the time of the call. streamPath alone keeps its first answer, so a flag changed later no longer
 * affects it.
 */
#include "assets/ABPath.h"

#include <algorithm>
#include <filesystem>

#include "engine/platform/Device.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/log/XLog.h"
#include "framework/core/utils/Paths.h"

namespace Zorlo {

namespace {

struct PlatformLayout {
    std::string name;
    std::string dataPath;
    char pathChar = '/';
};

PlatformLayout LayoutOf(const Engine::DeviceFacts& device, bool useAssetBundleInEditor) {
    const std::string name = ABPath::PlatformNameOf(device.platform);
    const std::string besideProject = device.dataFolder + "/../Data";
    switch (device.platform) {
        case Engine::Platform::MacEditor: return {name, besideProject};
        case Engine::Platform::MacPlayer: {
            std::string folder = std::filesystem::current_path() / "Data";
            std::ranges::replace(folder, '\\', '/');
            return {name, folder};
        }
        case Engine::Platform::WindowsPlayer: return {name, device.dataFolder + "/Data", '\\'};
        case Engine::Platform::WindowsEditor:
            // The constructor's Setup sees the flag still false, so this branch takes another
            // Setup after the flag is set. A data folder of "D:/Game" then gives
            // "D:/Game/Build/WindowsEditor", with '/' as the separator.
            if (useAssetBundleInEditor && device.isPlaying)
                return {name, device.dataFolder + "/Build/" + name};
            return {name, besideProject, useAssetBundleInEditor ? '/' : '\\'};
        case Engine::Platform::Ios: return {name, device.persistentDataFolder};
        case Engine::Platform::Android: break;
    }
    return {name, device.persistentDataFolder};
}

// A program that writes nothing may run without a data folder.
void MakeFolder(const std::string& path) {
    // With an error code the call reports a failure here instead of throwing, so Setup carries on
    // after the log line. A folder that already exists is no error.
    std::error_code error;
    if (!path.empty())
        std::filesystem::create_directories(path, error);
    if (error)
        XLog::LogError(path + ": " + error.message());
}

}  // namespace

std::string ABPath::PlatformNameOf(Engine::Platform platform) {
    switch (platform) {
        case Engine::Platform::MacEditor: return "OSXEditor";
        case Engine::Platform::MacPlayer: return "OSX";
        case Engine::Platform::WindowsPlayer: return "Windows";
        case Engine::Platform::WindowsEditor: return "WindowsEditor";
        case Engine::Platform::Ios: return "iOS";
        case Engine::Platform::Android: break;
    }
    return "Android";
}

void ABPath::Setup() {
    const Engine::DeviceFacts& device = Engine::Device();
    PlatformLayout layout = LayoutOf(device, m_useAssetBundleInEditor);
    m_runtimePlatformName = std::move(layout.name);
    m_dataPath = std::move(layout.dataPath);
    SetPathChar(layout.pathChar);
    MakeFolder(m_dataPath);

    m_inDebudMode = false;
    m_deviceID = m_appId = device.deviceName;
}

const std::string& ABPath::streamPath() {
    if (m_deviceStreamPath.empty())
        m_deviceStreamPath = ChooseStreamPath();
    return m_deviceStreamPath;
}

// The first match wins: an editor on built bundles takes the build folder even when m_inServer is
// set.
std::string ABPath::ChooseStreamPath() const {
    if (readsBuiltBundles())
        return buildPlatformPath();
    if (m_inServer && !m_inEditor)
        return std::filesystem::current_path() / GameConst::BundlePathName;
    return Engine::Device().packagedFolder;
}

// Worked out on each call, so it follows the flags as they change, except that a stream path stays
// the one first chosen.
std::string ABPath::hotfixPath() {
    if (m_inEditor)
        return m_useAssetBundleInEditor && Engine::Device().isPlaying ? buildPlatformPath() : m_dataPath;
    return m_inStream && !m_inServer ? streamPath() : m_dataPath;
}

std::string ABPath::buildPlatformPath() const {
    return ColdUtils::MergePath(workPath(), "Build", m_runtimePlatformName);
}

std::string ABPath::workPath() const { return std::filesystem::current_path(); }

char ABPath::pathChar() const { return ColdUtils::pathChar(); }
void ABPath::SetPathChar(char separator) { ColdUtils::SetPathChar(separator); }

}  // namespace Zorlo
