/*
 * Holds the process's one asset manager and what managers have in common. Loads with a callback
 * are built on the task loads: a shared slot takes the result, and a second task passes it on.
 * Paths are parsed through one registry, and the reference counting does nothing here.
 */
#include "assets/ABMgr.h"

#include "assets/ABMgr_Device.h"
#include "assets/ABPath.h"
#include "engine/resources/AssetPaths.h"
#include "engine/resources/ResourceBundle.h"
#include "framework/core/facades/GameEngine.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/log/XLog.h"

namespace Zorlo {

namespace {

struct Installed {
    std::unique_ptr<ABMgr> manager;
};

// The parameters are taken by value because the task outlives the call that made it. The callback
// runs after a failed load too, once the error is logged.
Task CallBackAfter(Task load, ABMgr::Slot cr, std::string errorPrefix,
                   ABMgr::AssetCallback<Engine::Object> callback) {
    // The slot is filled by this load, so it is read only afterwards.
    co_yield load;
    if (cr->IsError())
        XLog::LogError(errorPrefix + cr->Error);
    if (callback)
        callback(cr->GetResult<Handle<Engine::Object>>());
}

}  // namespace

// Makes an `ABMgr_Device` on first use, unless `Install` has put in another manager before.
ABMgr& ABMgr::instance() {
    std::unique_ptr<ABMgr>& manager = ProcessWide<Installed>().manager;
    if (!manager)
        manager = std::make_unique<ABMgr_Device>();
    return *manager;
}

void ABMgr::Install(std::unique_ptr<ABMgr> manager) {
    std::unique_ptr<ABMgr>& installed = ProcessWide<Installed>().manager;
    // Replacing a manager would destroy it under those who hold a reference from `instance`. A
    // second `Install` is refused for the same reason.
    if (installed)
        throw std::logic_error("An asset manager can only be installed before the first use of one.");
    installed = std::move(manager);
}

ABMgr::ABMgr() {
    ABPath::instance();  // Makes the data folder.
    XInterface::AddModule(*this);
}

// Once the manager is ready the callback runs at once, inside this call; before that it goes to
// the initialization task.
void ABMgr::DoInit(InitCallback callback) {
    if (!XInterface::GameEngine().IsEngineReady())
        XLog::LogError("XInterface.m_gameEngineComponent is null");
    else if (!m_bInitComplete)
        XInterface::StartTask(InitAsync(std::move(callback)));
    else if (callback)
        callback(true);
}

std::shared_ptr<AssetPath> ABMgr::ParseAssetPath(std::string_view filePath, std::string_view fallback,
                                                 bool bLog) const {
    // Templates and scenes share the registry and differ only in the extension passed.
    return m_registry.Parse(filePath, Engine::AssetPaths::kTemplateExtension, fallback, bLog);
}

std::shared_ptr<AssetPath> ABMgr::ParseScenePath(std::string_view filePath, std::string_view fallback,
                                                 bool bLog) const {
    return m_registry.Parse(filePath, Engine::AssetPaths::kSceneExtension, fallback, bLog);
}

void ABMgr::LoadAssetAsync(std::string filePath, Engine::ObjectType type,
                           AssetCallback<Engine::Object> callback) {
    // Shared by both tasks: the load writes its result or error here, and `CallBackAfter` reads
    // it.
    const Slot cr = std::make_shared<TaskResult>();
    const Task load = LoadAssetAsync(std::move(filePath), type, cr, {}, false);
    // Only the outer task is started here; it yields the load in turn.
    XInterface::StartTask(CallBackAfter(load, cr, "_loadAssetAsync 加载资源错误", std::move(callback)));
}

void ABMgr::LoadChildAsset(std::string folderName, std::string childName, Engine::ObjectType type,
                           AssetCallback<Engine::Object> callback) {
    const Slot cr = std::make_shared<TaskResult>();
    const Task load = LoadChildAssetAsync(std::move(folderName), std::move(childName), type, cr, {}, 0);
    XInterface::StartTask(CallBackAfter(load, cr, "_LoadChildAsset 加载资源错误", std::move(callback)));
}

// Reports progress alone: there is no callback for the end of the load or its error.
void ABMgr::LoadSceneAsync(std::string filePath, ProgressCallback onProgress) {
    XInterface::StartTask(LoadSceneAsync(std::move(filePath), false, std::move(onProgress)));
}

// A manager without bundles keeps no books.
int32_t ABMgr::RequireAsset(std::string_view, Handle<Engine::Object>, std::string_view) { return 0; }
int32_t ABMgr::DequireAsset(std::string_view, Handle<Engine::Object>, std::string_view) { return 0; }
int32_t ABMgr::ReleaseAsset(std::string_view, std::string_view, bool) { return 0; }
// Does nothing here, so the two `Keep` methods below have no effect either unless a derived
// manager overrides it.
void ABMgr::SetAssetReleaseTime(std::string_view, int32_t, std::string_view) {}

void ABMgr::KeepAssetPersistant(std::string_view filepath) {
    // A special value in place of a time, as in the method below.
    SetAssetReleaseTime(filepath, AssetPath::PERSISTANT);
}

void ABMgr::KeepAssetInCurrentScene(std::string_view filepath) {
    SetAssetReleaseTime(filepath, AssetPath::KEEP_IN_CURRENT_SCENE);
}

void ABMgr::ClearCache(bool leavingScene) {
    // The manager lets go of its assets first, so that the engine's sweep after it can find them
    // unused.
    UnloadUnusedAssets(leavingScene);
    Engine::ResourceBundle::UnloadUnusedAssets();
}

void ABMgr::ClearOnlyFromEngine() {
    m_registry.Clear();
    Engine::ResourceBundle::UnloadUnusedAssets();
    // Makes the next `DoInit` run the whole initialization again instead of reporting success at
    // once.
    m_bInitComplete = false;
}

}  // namespace Zorlo
