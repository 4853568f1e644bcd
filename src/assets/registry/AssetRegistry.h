/// Which bundle holds which asset.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "assets/DownloadHooks.h"
#include "assets/registry/AssetPath.h"
#include "framework/core/containers/XMap.h"

namespace Zorlo {

namespace Config {
class CfgAssetBundle;
}

class AssetRegistry {
public:
    using Bundles = XMap<std::string, std::shared_ptr<XBundle>>;

    explicit AssetRegistry(const DownloadHooks& hooks) : m_hooks(hooks) {}
    AssetRegistry(const AssetRegistry&) = delete;
    AssetRegistry& operator=(const AssetRegistry&) = delete;
    ~AssetRegistry() { Clear(); }

    /// A bundle keeps its record when its row comes again; its assets get fresh ones.
    void AddBundle(const Config::CfgAssetBundle& row, bool isMissing);
    /// Closes every bundle and forgets everything.
    void Clear();

    /// Looks up a path in any letter case and with either separator, and failing that its file name. Bundles
    /// that the asset still lacks are moved forward in the download, and `fallback`, if given, answers for
    /// it.
    std::shared_ptr<AssetPath> Parse(std::string_view srcPath, std::string_view extensName,
                                     std::string_view fallback, bool bLog) const;
    /// The record that is registered under this one's path now, if any.
    std::shared_ptr<AssetPath> Latest(const AssetPath& asset) const;

    /// In the order in which they were first named.
    const Bundles& bundles() const { return m_bundleDict; }

private:
    std::shared_ptr<XBundle> BundleNamed(const std::string& name);
    void AddAsset(const std::string& path, const std::shared_ptr<XBundle>& bundle);
    std::shared_ptr<AssetPath> Find(std::string_view key) const;
    std::shared_ptr<AssetPath> FindByPathOrFileName(std::string_view key, bool bLog) const;
    void RequestIfMissing(const XBundle& bundle) const;

    const DownloadHooks& m_hooks;
    Bundles m_bundleDict;
    XMap<std::string, std::shared_ptr<AssetPath>> m_assetDistributeDict;  ///< By normalised path.
};

}  // namespace Zorlo
