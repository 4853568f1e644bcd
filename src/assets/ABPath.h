/// The one place that decides where the client's files live and in which mode it runs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/core/modules/Singleton.h"

namespace Zorlo {

namespace Engine {
enum class Platform : int32_t;
}

class ABPath final : public Singleton<ABPath> {
public:
    static constexpr std::string_view USE_ASSET_BUNDLE_IN_EDITOR = "useAssetBundleInEditor";

    ABPath() { Setup(); }

    /// Takes the platform's name, the data folder, the separator and the identities from the device, makes
    /// the data folder and ends debug mode.
    void Setup();

    void OnLogout() override {}
    bool KillInstance() override { return false; }

    // Folders.

    /// Writable: it receives the downloads.
    const std::string& dataPath() const { return m_dataPath; }
    void SetDataPath(std::string path) { m_dataPath = std::move(path); }
    /// The packaged files. The first call fixes it, so the modes have to be set before.
    const std::string& streamPath();
    /// Where the server build reads data files, and where developer tools save them.
    std::string hotfixPath();
    /// The bundles of a local build.
    std::string buildPlatformPath() const;
    std::string workPath() const;

    char pathChar() const;
    void SetPathChar(char separator);

    // Modes.

    /// The packaged installation is in use, not a newer downloaded one.
    bool inStream() const { return m_inStream; }
    void SetInStream(bool value) { m_inStream = value; }
    bool inEditor() const { return m_inEditor; }
    void SetInEditor(bool value) { m_inEditor = value; }
    bool useAssetBundleInEditor() const { return m_useAssetBundleInEditor; }
    void SetUseAssetBundleInEditor(bool value) { m_useAssetBundleInEditor = value; }
    bool inServer() const { return m_inServer; }
    void SetInServer(bool value) { m_inServer = value; }
    /// The hot-update layer starts its debug service.
    bool inDebudMode() const { return m_inDebudMode; }
    void SetInDebudMode(bool value) { m_inDebudMode = value; }
    /// The hot-update layer's own switch.
    bool inTestModel() const { return m_inTestModel; }
    void SetInTestModel(bool value) { m_inTestModel = value; }

    /// The editor takes its bundles from buildPlatformPath.
    bool readsBuiltBundles() const { return m_inEditor && m_useAssetBundleInEditor; }
    bool enableRemoteAssets() const { return !m_inServer && !m_inEditor; }
    bool inIos() const { return false; }

    // Names.

    /// Part of every update address: the resource server keeps one tree per platform.
    const std::string& runtimePlatformName() const { return m_runtimePlatformName; }
    /// The name that Setup takes for a platform, for the tools that fill a resource server.
    static std::string PlatformNameOf(Engine::Platform platform);
    const std::string& GetBuildPlatformName() const { return m_runtimePlatformName; }
    void SetRuntimePlatformName(std::string name) { m_runtimePlatformName = std::move(name); }
    const std::string& deviceID() const { return m_deviceID; }
    void SetDeviceID(std::string id) { m_deviceID = std::move(id); }
    const std::string& deviceName() const { return m_deviceName; }
    void SetDeviceName(std::string name) { m_deviceName = std::move(name); }
    /// How the logs name this client.
    const std::string& appId() const { return m_appId; }
    void SetAppId(std::string id) { m_appId = std::move(id); }

private:
    std::string ChooseStreamPath() const;

    bool m_inTestModel = false;
    bool m_inDebudMode = false;
    bool m_inEditor = false;
    bool m_inServer = false;
    bool m_inStream = false;
    bool m_useAssetBundleInEditor = false;
    std::string m_runtimePlatformName;
    std::string m_deviceID;
    std::string m_deviceName;
    std::string m_appId;
    std::string m_deviceStreamPath;
    std::string m_dataPath;
};

}  // namespace Zorlo
