/*
 * Turns manifest rows into linked bundle and asset records and answers path lookups from them.
 * AddBundle fills a map of bundles by name and a map of assets, where an asset can stand under
 * both its full path and its bare file name. Parse brings a request into the same key form, tries
 * both, and asks the download hook for bundles that are not on the device. Records are shared, so
 * a load can go on with one that a later row has replaced, and Latest leads from it to the current
 * one.
 */
#include "assets/registry/AssetRegistry.h"

#include <fmt/format.h>

#include <algorithm>

#include "assets/proto/PackageVersion.pb.h"
#include "assets/registry/XBundle.h"
#include "engine/resources/AssetPaths.h"
#include "framework/core/log/XLog.h"

namespace Zorlo {

namespace {

namespace Paths = Engine::AssetPaths;

struct AssetKind {
    std::string_view extension;
    bool isFoundByFileName = true;
    bool isNamedByStem = false;
};

/// A file of any other kind is reached only through the assets that refer to it.
constexpr AssetKind kAssetKinds[] = {
    {.extension = Paths::kSceneExtension, .isNamedByStem = true},
    {.extension = ".playable", .isNamedByStem = true},
    {.extension = Paths::kTemplateExtension},
    {.extension = Paths::kOtherTemplateExtension},
    {.extension = ".bytes"},
    {.extension = ".asset"},
    {.extension = ".shadervariants"},
    {.extension = ".mp3"},
    {.extension = ".wav"},
    {.extension = ".avi"},
    {.extension = ".mp4"},
    {.extension = ".ogg"},
    {.extension = ".png", .isFoundByFileName = false},
    {.extension = ".jpg", .isFoundByFileName = false},
    {.extension = ".mat", .isFoundByFileName = false},
    {.extension = ".xml", .isFoundByFileName = false},
    {.extension = ".renderTexture", .isFoundByFileName = false},
    {.extension = ".ttf", .isFoundByFileName = false},
};

// The default extension is added only when the path has none: "icons\coin" with ".png" becomes
// "icons/coin.png", while "boss.v2" keeps its own ending.
std::string Normalise(std::string_view path, std::string_view defaultExtension) {
    std::string key = Paths::Key(path);
    std::ranges::replace(key, '\\', '/');
    if (Paths::Extension(key).empty())
        key += Paths::Key(defaultExtension);
    return key;
}

}  // namespace

void AssetRegistry::AddBundle(const Config::CfgAssetBundle& row, bool isMissing) {
    const std::shared_ptr<XBundle> bundle = BundleNamed(row.bundlename());
    bundle->Length = row.length();
    bundle->HashCode = row.hashcode();
    // A bundle reported as missing counts as neither packaged nor downloaded, whatever its row
    // says.
    bundle->InStream = row.instream() && !isMissing;
    bundle->InData = row.indata() && !isMissing;

    // The updater strips rows of their dependencies while it works; what was known before then stands.
    if (!row.depends().empty())
        bundle->Depends.clear();
    // A dependency may be named before its own row comes. Its new record then counts as not on the
    // device until that row fills it in.
    for (const std::string& name : row.depends())
        bundle->Depends.push_back(BundleNamed(name));

    for (const std::string& path : row.assets())
        AddAsset(path, bundle);
}

std::shared_ptr<XBundle> AssetRegistry::BundleNamed(const std::string& name) {
    std::shared_ptr<XBundle>& bundle = m_bundleDict.GetOrAdd(name);
    if (!bundle)
        bundle = std::make_shared<XBundle>(name);
    return bundle;
}

void AssetRegistry::AddAsset(const std::string& path, const std::shared_ptr<XBundle>& bundle) {
    const AssetKind* kind = std::ranges::find(kAssetKinds, Paths::Extension(path), &AssetKind::extension);
    if (kind == std::end(kAssetKinds))
        return;

    const auto asset = std::make_shared<AssetPath>();
    asset->Path = path;
    asset->AssetName = kind->isNamedByStem ? Paths::Stem(path) : Paths::FileName(path);
    asset->Bundle = bundle;
    m_assetDistributeDict.Set(Paths::Key(path), asset);
    // The bare name goes to whichever asset came last: after "a/x.bytes" and "b/x.bytes",
    // "x.bytes" finds the second, while each full path still finds its own.
    if (kind->isFoundByFileName)
        m_assetDistributeDict.Set(Paths::Key(Paths::FileName(path)), asset);
}

void AssetRegistry::Clear() {
    for (const auto& [name, bundle] : m_bundleDict) {
        if (bundle->IsLoaded())
            bundle->Unload(true);
        bundle->Depends.clear();  // Bundles may depend on each other in a circle.
    }
    m_bundleDict.Clear();
    m_assetDistributeDict.Clear();
}

// Gives null for an empty or unknown path. With bundles missing and no fallback the asset is still
// returned, so a result does not mean that it can be loaded yet. The fallback is looked up by its
// full key only, and its own bundles are not checked.
std::shared_ptr<AssetPath> AssetRegistry::Parse(std::string_view srcPath, std::string_view extensName,
                                                std::string_view fallback, bool bLog) const {
    if (srcPath.empty()) {
        XLog::LogError("FilePath is null ! ");
        return nullptr;
    }
    std::shared_ptr<AssetPath> asset = FindByPathOrFileName(Normalise(srcPath, extensName), bLog);
    if (!asset || !asset->FirstMissingBundle())
        return asset;

    RequestIfMissing(*asset->Bundle);
    for (const auto& dependency : asset->Bundle->Depends)
        RequestIfMissing(*dependency);
    return fallback.empty() ? asset : Find(Normalise(fallback, extensName));
}

std::shared_ptr<AssetPath> AssetRegistry::Latest(const AssetPath& asset) const {
    return Find(Paths::Key(asset.Path));
}

std::shared_ptr<AssetPath> AssetRegistry::Find(std::string_view key) const {
    const auto* asset = m_assetDistributeDict.Find(key);
    return asset ? *asset : nullptr;
}

std::shared_ptr<AssetPath> AssetRegistry::FindByPathOrFileName(std::string_view key, bool bLog) const {
    if (std::shared_ptr<AssetPath> asset = Find(key))
        return asset;
    const std::string_view fileName = Paths::FileName(key);
    std::shared_ptr<AssetPath> namesake = Find(fileName);
    if (namesake && bLog)
        XLog::LogError(fmt::format("asset name {} fix to:{}", key, fileName));
    return namesake;
}

void AssetRegistry::RequestIfMissing(const XBundle& bundle) const {
    // The hook is optional; without one nothing is moved forward and the lookup goes on all the
    // same.
    if (!bundle.IsOnDevice() && m_hooks.SetPriorFile)
        m_hooks.SetPriorFile(bundle.BundleName);
}

}  // namespace Zorlo
