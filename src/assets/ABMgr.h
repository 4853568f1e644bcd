/// The asset manager: every template, picture, sound, scene and data file of the client is found through it.
/// Main thread only.
///
/// Paths are relative to the asset root, in any letter case; one without an extension names a template, or a
/// scene where a scene is loaded. A `fallback` stands in while the asset is not yet downloaded. Failures are
/// logged. A loaded asset stays for as long as it has users, and then for its release time:
///
///     ABMgr& assets = ABMgr::instance();
///     if (const auto flag = assets.LoadAsset<Engine::SceneObject>("units/Flag"))
///         assets.RequireAsset("units/Flag", Engine::Instantiate(*flag));
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assets/DownloadHooks.h"
#include "assets/Installation.h"
#include "assets/loading/DataFiles.h"
#include "assets/registry/AssetRegistry.h"
#include "engine/base/ObjectType.h"
#include "framework/core/modules/ILogout.h"
#include "framework/core/tasks/TaskResult.h"

namespace Zorlo {

class ABMgr : public ILogout {
public:
    using InitCallback = Delegate<void(bool succeeded)>;
    using ProgressCallback = Delegate<void(float progress)>;
    template <class T>
    using AssetCallback = Delegate<void(Handle<T>)>;
    /// Where a task leaves its result or its error.
    using Slot = std::shared_ptr<TaskResult>;

    /// An ABMgr_Device unless another was installed.
    static ABMgr& instance();
    /// For the server build. Throws once there is an instance.
    static void Install(std::unique_ptr<ABMgr> manager);

    void OnPreload() override {}
    void OnLogout() override {}
    bool KillInstance() override { return false; }
    void OnBackstage() override {}

    DownloadHooks& downloadHooks() { return m_downloadHooks; }

    // Start-up and manifests.

    /// Starts InitAsync, or answers at once when that has succeeded since the last full reset.
    void DoInit(InitCallback callback);
    virtual Task InitAsync(InitCallback callback) = 0;
    /// With `isMissing`, the bundles count as not on the device whatever their rows say.
    virtual void AddBundles(const BundleRows& /*bundles*/, bool /*isMissing*/) {}

    using Manifest = std::shared_ptr<Config::CfgPackageVersion>;
    const VersionInfo& GetPackageVersion() const { return m_installation.packageVersion; }
    const Manifest& GetLocalVersionFile() const { return m_installation.localVersionFile; }
    void SetLocalVersionFile(Manifest manifest) { m_installation.localVersionFile = std::move(manifest); }
    const Manifest& GetServerVersionFile() const { return m_installation.serverVersionFile; }
    void SetServerVersionFile(Manifest manifest) { m_installation.serverVersionFile = std::move(manifest); }

    // Lookup. Null for a path that is not registered; see AssetRegistry::Parse.

    std::shared_ptr<AssetPath> ParseAssetPath(std::string_view filePath, std::string_view fallback = {},
                                              bool bLog = false) const;
    std::shared_ptr<AssetPath> ParseScenePath(std::string_view filePath, std::string_view fallback = {},
                                              bool bLog = false) const;

    // Loads that answer at once. They fail for an asset that is not yet downloaded.

    /// Failures are logged whatever `bLog` says.
    template <class T>
    Handle<T> LoadAsset(std::string filePath, std::string fallback = {}, bool /*bLog*/ = true,
                        bool bKeepInCurrentScene = false) {
        return LoadAsset(std::move(filePath), TypeOf<T>(), std::move(fallback), bKeepInCurrentScene)
            .template As<T>();
    }
    virtual Handle<Engine::Object> LoadAsset(std::string filePath, Engine::ObjectType type,
                                             std::string fallback, bool bKeepInCurrentScene) = 0;

    /// Every object of the type in one asset, such as the sprites of a sheet. None when the load fails.
    template <class T>
    std::optional<std::vector<Handle<T>>> LoadAllAsset(std::string filePath, std::string fallback = {}) {
        const auto objects = LoadAllAsset(std::move(filePath), TypeOf<T>(), std::move(fallback));
        return objects ? std::optional(AllAs<T>(*objects)) : std::nullopt;
    }
    virtual std::optional<AssetObjects> LoadAllAsset(std::string filePath, Engine::ObjectType type,
                                                     std::string fallback) = 0;

    // Loads as tasks for the caller to run. They wait for a download, behind the download cushion.

    template <class T>
    Task LoadAssetAsync(std::string filePath, Slot cr, std::string fallback = {},
                        bool bKeepInCurrentScene = false) {
        return LoadAssetAsync(std::move(filePath), TypeOf<T>(), std::move(cr), std::move(fallback),
                              bKeepInCurrentScene);
    }
    virtual Task LoadAssetAsync(std::string filePath, Engine::ObjectType type, Slot cr, std::string fallback,
                                bool bKeepInCurrentScene) = 0;

    /// The result is a std::vector<Handle<T>>.
    template <class T>
    Task LoadAllAssetAsync(std::string filePath, Slot cr, std::string fallback = {}) {
        co_yield LoadAllAssetAsync(std::move(filePath), TypeOf<T>(), cr, std::move(fallback));
        if (!cr->IsError())
            cr->SetResult(AllAs<T>(cr->GetResult<AssetObjects>()));
    }
    /// The result is an AssetObjects.
    virtual Task LoadAllAssetAsync(std::string filePath, Engine::ObjectType type, Slot cr,
                                   std::string fallback) = 0;

    /// One named object of an asset, such as one sprite of a sheet.
    template <class T>
    Task LoadChildAssetAsync(std::string filePath, std::string childName, Slot cr, std::string fallback = {},
                             int32_t moduleId = 0) {
        return LoadChildAssetAsync(std::move(filePath), std::move(childName), TypeOf<T>(), std::move(cr),
                                   std::move(fallback), moduleId);
    }
    virtual Task LoadChildAssetAsync(std::string filePath, std::string childName, Engine::ObjectType type,
                                     Slot cr, std::string fallback, int32_t moduleId) = 0;

    /// Leaves the running scene first, whatever `isAdditive` says. `onProgress` gets values from 0 to 1.
    virtual Task LoadSceneAsync(std::string filePath, bool isAdditive, ProgressCallback onProgress) = 0;

    // Loads that start themselves. The callback gets an empty handle after a failure, and no call at all when
    // a logout stops the load.

    template <class T>
    void LoadAssetAsync(std::string filePath, AssetCallback<T> callback) {
        LoadAssetAsync(std::move(filePath), TypeOf<T>(), Untyped(std::move(callback)));
    }
    void LoadAssetAsync(std::string filePath, Engine::ObjectType type,
                        AssetCallback<Engine::Object> callback);

    template <class T>
    void LoadChildAsset(std::string folderName, std::string childName, AssetCallback<T> callback) {
        LoadChildAsset(std::move(folderName), std::move(childName), TypeOf<T>(),
                       Untyped(std::move(callback)));
    }
    void LoadChildAsset(std::string folderName, std::string childName, Engine::ObjectType type,
                        AssetCallback<Engine::Object> callback);

    void LoadSceneAsync(std::string filePath, ProgressCallback onProgress);

    // Raw data. A callback may come before the call returns.

    /// A data file by name: the downloaded copy if it is in use, else the packaged one.
    virtual std::optional<Bytes> LoadHotfixBytes(std::string_view fileName) = 0;
    virtual void LoadHotfixBytesAsync(std::string_view fileName, BytesCallback callback) = 0;
    /// The content of a text asset in a bundle.
    virtual void LoadBundleBytesAsync(std::string filePath, BytesCallback callback) = 0;

    std::optional<Bytes> LoadBytes(const std::string& filePath) const { return DataFiles::Read(filePath); }
    Task LoadBytesAsync(std::string filePath, BytesCallback callback) const {
        return DataFiles::ReadAsync(std::move(filePath), std::move(callback));
    }

    // Users and release times. Those that answer a number answer how many users the asset has.

    /// Counts only for an asset that is loaded. A user that is destroyed need not be taken back.
    virtual int32_t RequireAsset(std::string_view filepath, Handle<Engine::Object> user,
                                 std::string_view fallback = {});
    virtual int32_t DequireAsset(std::string_view filepath, Handle<Engine::Object> user,
                                 std::string_view fallback = {});
    /// In seconds. Only ever raises it.
    virtual void SetAssetReleaseTime(std::string_view filepath, int32_t releaseTime,
                                     std::string_view fallback = {});
    void KeepAssetPersistant(std::string_view filepath);
    void KeepAssetInCurrentScene(std::string_view filepath);
    /// Takes away the release time, a persistent one too. `immediately` also destroys the loaded objects,
    /// except templates.
    virtual int32_t ReleaseAsset(std::string_view filepath, std::string_view fallback = {},
                                 bool immediately = false);

    // Unloading.

    /// Each frame; sweeps about every ten seconds.
    virtual void OnRun(int32_t /*deltaTimeMS*/) {}
    virtual void UnloadUnusedAssets(bool /*leavingScene*/) {}
    /// A sweep, and then the engine's own search for what nothing refers to.
    void ClearCache(bool leavingScene);
    /// The full reset: unloads and forgets everything, until the next start-up.
    virtual void ClearOnlyFromEngine();

    // Reports for developers.

    /// Writes "AssetsLoadTime.txt"; only in the editor, when it reads built bundles.
    virtual void PrintAssetsLoadTime() const {}
    /// Writes "RemainAssets.csv".
    virtual void PrintRemainAssets() const {}

protected:
    ABMgr();

    DownloadHooks m_downloadHooks;
    AssetRegistry m_registry{m_downloadHooks};
    Installation m_installation;
    bool m_bInitComplete = false;

private:
    template <class T>
    static Engine::ObjectType TypeOf() {
        return Engine::ObjectType::Of<T>();
    }

    template <class T>
    static std::vector<Handle<T>> AllAs(const AssetObjects& objects) {
        std::vector<Handle<T>> typed;
        typed.reserve(objects.size());
        for (const Handle<Engine::Object> object : objects)
            typed.push_back(object.As<T>());
        return typed;
    }

    template <class T>
    static AssetCallback<Engine::Object> Untyped(AssetCallback<T> callback) {
        if (!callback)
            return nullptr;
        return [typed = std::move(callback)](Handle<Engine::Object> object) { typed(object.As<T>()); };
    }
};

}  // namespace Zorlo
