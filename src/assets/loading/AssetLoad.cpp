/*
 * Carries a load from a file path to a kept asset. LookUp gets the record from the registry,
 * OpenBundles takes a hold on its bundles and prepares the list of loaded objects, and one of the
 * Keep methods passes that hold to LoadedAssets. Callers check HasFailed after beginning, since
 * the record may be null after a failure.
 */
#include "assets/loading/AssetLoad.h"

#include <algorithm>

#include "assets/loading/DownloadCushion.h"
#include "assets/registry/AssetRegistry.h"
#include "assets/registry/LoadedAssets.h"
#include "assets/registry/XBundle.h"
#include "assets/reports/LoadTimeReport.h"
#include "engine/resources/ResourceBundle.h"
#include "framework/core/log/XLog.h"

namespace Zorlo {

namespace {
bool IsGone(Handle<Engine::Object> object) { return !object; }
}  // namespace

void AssetLoad::Begin() {
    LookUp();
    OpenBundles();
}

// A finished download registers the bundle's assets anew, and a full reset forgets them, so the record is
// fetched again after each frame. Users and release times then meet the record that was really loaded.
Task AssetLoad::BeginAsync() {
    LookUp();
    if (m_asset && m_asset->FirstMissingBundle()) {
        // Lives only as long as the wait, so the cushion is released before the bundles are
        // opened, and also when the task is destroyed halfway.
        const DownloadCushion::Waiter waiter(m_context.cushion);
        do {
            co_yield Wait::NextFrame();
            // May come back null; the loop then ends and OpenBundles fails the load.
            m_asset = m_context.registry.Latest(*m_asset);
        } while (m_asset && m_asset->FirstMissingBundle());
    }
    OpenBundles();
}

void AssetLoad::LookUp() {
    m_asset = m_context.registry.Parse(m_query.filePath, m_query.defaultExtension, m_query.fallback, true);
}

void AssetLoad::OpenBundles() {
    if (!m_asset)
        return Fail("error path " + m_query.filePath);
    // Done before the download check, so the wish is recorded even when this load fails on a
    // missing bundle.
    KeepInSceneIfAsked();
    if (const XBundle* missing = m_asset->FirstMissingBundle())
        return Fail(missing->BundleName + "尚未下载完成");

    m_hold = BundleHold::Acquire(m_asset);
    if (!m_asset->Bundle->IsLoaded())
        return Fail(" Fail load AssetBundle : " + m_asset->Bundle->BundleName);
    if (!m_asset->loadedAssets)
        m_asset->loadedAssets = AssetPath::Loaded();
}

// This is for the path that was asked for, even where its fallback is loaded.
void AssetLoad::KeepInSceneIfAsked() const {
    if (!m_query.keepInCurrentScene)
        return;
    if (const auto asked = m_context.registry.Parse(m_query.filePath, m_query.defaultExtension, {}, false))
        asked->RaiseReleaseTime(AssetPath::KEEP_IN_CURRENT_SCENE);
}

void AssetLoad::Fail(std::string message) {
    m_error = std::move(message);
    XLog::LogError(m_error);
}

Engine::ResourceBundle& AssetLoad::bundle() const { return *m_asset->Bundle->assetBundle; }

bool AssetLoad::IsWholeCached() const {
    // One object that is gone makes the list incomplete again, while a whole list with no objects
    // still counts as cached.
    return m_asset->loadedAssets->isWhole && std::ranges::none_of(Cached(), IsGone);
}

// OpenBundles made sure of loadedAssets, so finding none after a wait means that it was cleared in
// between.
void AssetLoad::FailIfReleased() {
    if (m_asset->loadedAssets)
        return;
    Fail("异步加载" + m_asset->AssetName + "成功，但是逻辑层已经释放这个资源");
    m_context.loadedAssets.RemoveIfReleased(*m_asset);
}

void AssetLoad::KeepOne(Handle<Engine::Object> object) {
    AssetPath::Loaded& loaded = m_asset->loadedAssets.value();
    if (std::ranges::find(loaded.objects, object) == loaded.objects.end()) {
        std::erase_if(loaded.objects, IsGone);
        loaded.objects.push_back(object);
        // A newcomer shows that the list was not complete. A whole list of A and a vanished B
        // becomes A and the reloaded B, and is no longer taken as whole.
        loaded.isWhole = false;
    }
    m_context.loadedAssets.Add(m_hold);
    m_context.loadTimes.Mark(object, *m_asset->Bundle);
}

void AssetLoad::KeepWhole(AssetObjects objects, const AssetObjects& wanted) {
    m_asset->loadedAssets = {std::move(objects), true};
    m_context.loadedAssets.Add(m_hold);
    for (const Handle<Engine::Object> object : wanted)
        m_context.loadTimes.Mark(object, *m_asset->Bundle);
}

void AssetLoad::KeepScene() {
    if (!m_asset->Bundle->IsLoaded())
        return;  // A full reset came between the swap and this step.
    m_context.loadedAssets.Add(m_hold);
    m_asset->ReleaseTime = AssetPath::KEEP_IN_CURRENT_SCENE;
}

}  // namespace Zorlo
