/*
 * Opens a bundle file from wherever it lies and closes it when its last reference goes. Load does
 * not count as a reference, so a holder calls AddReference as well, and RemoveReference when it is
 * done.
 */
#include "assets/registry/XBundle.h"

#include "assets/ABPath.h"
#include "assets/loading/DataFiles.h"
#include "engine/platform/Time.h"
#include "engine/resources/ResourceBundle.h"
#include "framework/core/log/XLog.h"

namespace Zorlo {

void XBundle::Load() {
    if (IsLoaded())
        return;
    if (FirstLoadTime == 0)
        FirstLoadTime = static_cast<int32_t>(Engine::Time::UnscaledSeconds());

    const std::optional<std::string> path = FilePath();
    if (path)
        assetBundle = Engine::ResourceBundle::Open(*path);
    if (!IsLoaded())
        XLog::LogError("Fail load AssetBundle" + path.value_or(""));
}

std::optional<std::string> XBundle::FilePath() const {
    ABPath& paths = ABPath::instance();
    // When built bundles are read, the device flags play no part. Otherwise a downloaded file wins
    // over a packaged one.
    if (paths.readsBuiltBundles())
        return DataFiles::PathIn(paths.buildPlatformPath(), BundleName);
    if (!IsOnDevice())
        return std::nullopt;
    return DataFiles::PathIn(InData ? paths.dataPath() : paths.streamPath(), BundleName);
}

void XBundle::Unload(bool unloadAllLoadedObjects) {
    if (IsLoaded())
        assetBundle->Unload(unloadAllLoadedObjects);
    else
        XLog::LogError("正在卸载一个尚未加载的AssetBundle（或者是已经卸载的AssetBundle）: " + BundleName);
}

void XBundle::RemoveReference() {
    // References are counted even for a bundle that failed to open, and the check keeps Unload
    // from logging an error for it.
    if (--m_references == 0 && IsLoaded())
        Unload(true);
}

}  // namespace Zorlo
