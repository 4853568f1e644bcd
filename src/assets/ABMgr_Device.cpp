/*
 * Keeps the books on assets that come from bundles: it fills the registry at start-up, tracks who
 * uses an asset and drives the sweeps that unload. InitAsync has to succeed first, since it
 * registers the bundles that lookups by path rely on; until then OnRun does nothing. The methods
 * for users and release times look up an asset's AssetPath record and edit it in place, and they
 * leave everything as it is for an unknown path. Sweeps and the full reset go through
 * m_loadedAssets, while ReleaseAsset can unload the objects of one asset directly.
 */
#include "assets/ABMgr_Device.h"

#include <algorithm>

#include "assets/ABPath.h"
#include "assets/reports/RemainAssetsReport.h"
#include "engine/graphics/ShaderVariantCollection.h"
#include "engine/resources/ResourceBundle.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/log/XLog.h"

namespace Zorlo {

namespace {

constexpr int32_t kSweepPeriodMS = 10'000;

int32_t UserCount(const AssetPath& asset) { return static_cast<int32_t>(asset.Users.size()); }

/// Templates cannot be unloaded one by one; they go with their bundle.
void UnloadObjects(AssetPath& asset) {
    // Emptied before the unloading, so that the record keeps no handles to destroyed objects.
    const std::optional<AssetPath::Loaded> loaded = std::exchange(asset.loadedAssets, std::nullopt);
    if (!loaded)
        return;
    for (const Handle<Engine::Object> object : loaded->objects)
        Engine::ResourceBundle::UnloadAsset(object.As<Engine::Asset>());
}

}  // namespace

Task ABMgr_Device::InitAsync(InitCallback callback) {
    std::optional<Installation::Bundles> bundles;
    co_yield m_installation.Read(bundles);
    if (bundles) {
        // The bundles must be registered before WarmUpShaders, whose load finds its path through
        // the registry.
        AddBundles(bundles->installed, false);
        AddBundles(bundles->missing, true);
        m_loadTimes =
            ABPath::instance().readsBuiltBundles() ? LoadTimeReport(bundles->installed) : LoadTimeReport();
        WarmUpShaders();
        m_bInitComplete = true;
    } else {
        XLog::LogError("Init Fail");
    }
    if (callback)
        callback(bundles.has_value());
}

void ABMgr_Device::AddBundles(const BundleRows& bundles, bool isMissing) {
    for (const Config::CfgAssetBundle* row : bundles)
        m_registry.AddBundle(*row, isMissing);
}

void ABMgr_Device::WarmUpShaders() {
    const std::string path(GameConst::ShaderVariantCollectionPath);
    // Qualified, because the LoadAsset override declared in this class hides the base's templates.
    const auto variants = ABMgr::LoadAsset<Engine::ShaderVariantCollection>(path);
    if (variants && !ABPath::instance().inEditor())
        variants->WarmUp();
    KeepAssetPersistant(path);
}

int32_t ABMgr_Device::RequireAsset(std::string_view filepath, Handle<Engine::Object> user,
                                   std::string_view fallback) {
    const auto asset = ParseAssetPath(filepath, fallback);
    if (!asset || !asset->IsLoaded)
        return 0;
    // Duplicates count: users A, A and B answer 3, and one DequireAsset for A then answers 2.
    asset->Users.push_back(user);
    asset->ZeroRequireTick.reset();
    return UserCount(*asset);
}

int32_t ABMgr_Device::DequireAsset(std::string_view filepath, Handle<Engine::Object> user,
                                   std::string_view fallback) {
    const auto asset = ParseAssetPath(filepath, fallback);
    if (!asset)
        return 0;
    // Takes back one entry at most; a user that is not listed leaves the count as it was.
    if (const auto first = std::ranges::find(asset->Users, user); first != asset->Users.end())
        asset->Users.erase(first);
    return UserCount(*asset);
}

void ABMgr_Device::SetAssetReleaseTime(std::string_view filepath, int32_t releaseTime,
                                       std::string_view fallback) {
    if (const auto asset = ParseAssetPath(filepath, fallback))
        asset->RaiseReleaseTime(releaseTime);
}

int32_t ABMgr_Device::ReleaseAsset(std::string_view filepath, std::string_view fallback, bool immediately) {
    const auto asset = ParseAssetPath(filepath, fallback);
    if (!asset || !asset->IsLoaded)
        return 0;
    // Assigned directly, as RaiseReleaseTime does not lower it. The users stay listed, so the
    // answer may be above 0.
    asset->ReleaseTime = AssetPath::kReleased;
    if (immediately)
        UnloadObjects(*asset);
    return UserCount(*asset);
}

void ABMgr_Device::OnRun(int32_t deltaTimeMS) {
    if (!m_bInitComplete)
        return;
    m_updateTick += deltaTimeMS;
    if (m_updateTick >= kSweepPeriodMS) {
        // Reset to 0, not reduced by the period: with frames of 33 ms the sweep comes at 10,032
        // ms, and the 32 ms over are dropped.
        m_updateTick = 0;
        UnloadUnusedAssets(false);
    }
}

void ABMgr_Device::UnloadUnusedAssets(bool leavingScene) { m_loadedAssets.Sweep(leavingScene); }

void ABMgr_Device::ClearOnlyFromEngine() {
    m_loadedAssets.Clear();
    ABMgr::ClearOnlyFromEngine();
}

void ABMgr_Device::PrintAssetsLoadTime() const { m_loadTimes.Write(m_registry); }
void ABMgr_Device::PrintRemainAssets() const { RemainAssetsReport::Write(m_loadedAssets); }

}  // namespace Zorlo
