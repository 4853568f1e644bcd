/// The client's asset manager: it loads from bundles, packaged or downloaded.
#pragma once

#include "assets/ABMgr.h"
#include "assets/loading/AssetLoad.h"
#include "assets/loading/DownloadCushion.h"
#include "assets/registry/LoadedAssets.h"
#include "assets/reports/LoadTimeReport.h"

namespace Zorlo {

// The overrides are private, so callers reach them through an ABMgr reference. LoadScene is not
// part of ABMgr and needs this type.
class ABMgr_Device final : public ABMgr {
public:
    /// Replaces the running scene at once. False when the new one cannot be had.
    bool LoadScene(std::string filePath, bool isAdditive);

private:
    // Start-up and bookkeeping.

    Task InitAsync(InitCallback callback) override;
    void AddBundles(const BundleRows& bundles, bool isMissing) override;
    void WarmUpShaders();

    int32_t RequireAsset(std::string_view filepath, Handle<Engine::Object> user,
                         std::string_view fallback) override;
    // Unlike RequireAsset, this also works on an asset that is not loaded.
    int32_t DequireAsset(std::string_view filepath, Handle<Engine::Object> user,
                         std::string_view fallback) override;
    void SetAssetReleaseTime(std::string_view filepath, int32_t releaseTime,
                             std::string_view fallback) override;
    int32_t ReleaseAsset(std::string_view filepath, std::string_view fallback, bool immediately) override;

    void OnRun(int32_t deltaTimeMS) override;
    void UnloadUnusedAssets(bool leavingScene) override;
    void ClearOnlyFromEngine() override;

    void PrintAssetsLoadTime() const override;
    void PrintRemainAssets() const override;

    // Loads, in ABMgr_DeviceLoads.cpp.

    Handle<Engine::Object> LoadAsset(std::string filePath, Engine::ObjectType type, std::string fallback,
                                     bool bKeepInCurrentScene) override;
    std::optional<AssetObjects> LoadAllAsset(std::string filePath, Engine::ObjectType type,
                                             std::string fallback) override;
    Task LoadAssetAsync(std::string filePath, Engine::ObjectType type, Slot cr, std::string fallback,
                        bool bKeepInCurrentScene) override;
    Task LoadAllAssetAsync(std::string filePath, Engine::ObjectType type, Slot cr,
                           std::string fallback) override;
    Task LoadChildAssetAsync(std::string filePath, std::string childName, Engine::ObjectType type, Slot cr,
                             std::string fallback, int32_t moduleId) override;
    Task LoadSceneAsync(std::string filePath, bool isAdditive, ProgressCallback onProgress) override;

    std::optional<Bytes> LoadHotfixBytes(std::string_view fileName) override;
    void LoadHotfixBytesAsync(std::string_view fileName, BytesCallback callback) override;
    void LoadBundleBytesAsync(std::string filePath, BytesCallback callback) override;

    // Ties the shared context to one request. Nothing is begun here: the caller runs Begin or
    // BeginAsync, and checks HasFailed before it touches the asset or its bundle.
    AssetLoad NewLoad(std::string filePath, std::string fallback, bool keepInCurrentScene = false);
    // Acts at once: the running scene is left and the cache cleared before the new scene is begun.
    // If the new one then fails, the empty scene stays.
    AssetLoad LeaveSceneFor(std::string filePath);

    // What the sweeps, the full reset and the report of remaining assets work on.
    LoadedAssets m_loadedAssets;
    DownloadCushion m_cushion{m_downloadHooks};
    // Replaced during InitAsync; it is given the installed bundles only when built bundles are
    // read, and is empty otherwise.
    LoadTimeReport m_loadTimes;
    // Must stay below the three members above that it is built from. Members are initialised in
    // the order of their declaration, so placed higher it would be handed objects that are not yet
    // constructed.
    const LoadContext m_loadContext{m_registry, m_loadedAssets, m_cushion, m_loadTimes};
    int32_t m_updateTick = 0;  ///< Milliseconds since the last periodic sweep.
};

}  // namespace Zorlo
