/*
 * Loads objects and scenes out of bundles, and raw bytes out of data files. An object load makes
 * an AssetLoad, begins it, stops if that failed, looks among the cached objects and then asks the
 * bundle; what comes back is handed to KeepOne or KeepWhole, so that later requests can be
 * answered from the cache. The task versions wait while beginning and again for the engine, and
 * leave their outcome in the caller's TaskResult. The Fetch tasks borrow the AssetLoad of the task
 * that yields them, which must outlive them. Scene loads leave the running scene before they
 * begin.
 */
#include <fmt/format.h>

#include <algorithm>

#include "assets/ABMgr_Device.h"
#include "assets/registry/XBundle.h"
#include "engine/resources/ResourceBundle.h"
#include "engine/resources/SceneLoader.h"
#include "engine/resources/TextAsset.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/log/XLog.h"

// The engine is asked by the whole path, since one bundle may hold two files of one name.

namespace Zorlo {

namespace {

using Engine::Object;
using Engine::ObjectType;

ObjectType AnyType() { return ObjectType::Of<Object>(); }

// Filters its own copy and keeps the order: a sheet with one texture and the sprites A and B,
// asked for sprites, gives A and B.
AssetObjects AllOf(AssetObjects objects, ObjectType type) {
    std::erase_if(objects, [type](Handle<Object> object) { return !type.Includes(object.Get()); });
    return objects;
}

// Answers the first match in list order, or null when there is none. The name counts only where
// one is given.
Handle<Object> FirstOf(const AssetObjects& objects, ObjectType type, const std::string* name = nullptr) {
    const auto found = std::ranges::find_if(objects, [&](Handle<Object> object) {
        return type.Includes(object.Get()) && (!name || object->Name() == *name);
    });
    return found == objects.end() ? nullptr : *found;
}

// The reference stays good for the length of a load because the calling task holds `cr` by value
// in its frame.
TaskResult& Require(const ABMgr::Slot& cr) {
    if (!cr)
        throw NullError("An asynchronous load needs a slot for its result.");
    return *cr;
}

/// Where the asset lies, for an error's text.
std::string Whereabouts(const AssetPath& asset) {
    return asset.AssetName + " in " + asset.Bundle->BundleName;
}

/// `objects` are all that the asset has. Answers those of the type, and keeps the asset if there are any.
AssetObjects KeepAllOf(AssetLoad& load, const AssetObjects& objects, ObjectType type) {
    // KeepWhole gets the full list as well as the wanted part, since a later LoadAllAsset filters
    // the cached objects by a type of its own.
    AssetObjects wanted = AllOf(objects, type);
    if (!wanted.empty())
        load.KeepWhole(objects, wanted);
    return wanted;
}

/// Leaves `objects` empty when the load fails, and when the engine has none.
Task FetchWhole(AssetLoad& load, AssetObjects& objects) {
    // Asks for objects of every type, whatever the caller wants; the callers filter afterwards.
    const auto request = load.bundle().LoadAllAsync(load.asset().Path, AnyType());
    co_yield request;
    objects = AllOf(request->Results(), AnyType());
    // Checked after the wait, during which the asset may have been released.
    if (!objects.empty())
        load.FailIfReleased();
    // With an empty list a caller can go on to KeepAllOf, which then keeps nothing.
    if (load.HasFailed())
        objects.clear();
}

Task FetchOne(AssetLoad& load, ObjectType type, TaskResult& result) {
    const auto request = load.bundle().LoadAsync(load.asset().Path, type);
    co_yield request;

    const Handle<Object> object = request->Result();
    if (object) {
        load.FailIfReleased();
    } else {
        const char* const isOpen = load.asset().Bundle->IsLoaded() ? "True" : "False";
        load.Fail(fmt::format(" not found {} {}", Whereabouts(load.asset()), isOpen));
        result.Error = load.error();
    }
    // Tested again because FailIfReleased may have failed the load although the object was found.
    if (!load.HasFailed())
        load.KeepOne(object);
    result.SetResult(load.HasFailed() ? nullptr : object);
}

Task FetchChild(AssetLoad& load, std::string childName, ObjectType type, Handle<Object>& child) {
    AssetObjects objects;
    // Fetches the whole asset and not just the child, so that its siblings of the same type are
    // kept too and the next child of a sheet can come from the cache.
    co_yield FetchWhole(load, objects);
    if (load.HasFailed())
        co_return;

    child = FirstOf(objects, type, &childName);
    if (child)
        KeepAllOf(load, objects, type);
    else if (objects.empty())
        load.Fail("LoadChildAssetAsync not found " + Whereabouts(load.asset()));
    else
        load.Fail("LoadChildAssetAsync not found " + childName + " in " + load.asset().AssetName);
}

void StoreFailure(const AssetLoad& load, TaskResult& result) {
    result.Error = load.error();
    result.SetResult(nullptr);
}

void RecordModule(XBundle& bundle, int32_t moduleId) {
    // Lists an id once: the calls 3, 3, 5 leave 3, 5.
    if (std::ranges::find(bundle.Modules, moduleId) == bundle.Modules.end())
        bundle.Modules.push_back(moduleId);
}

}  // namespace

AssetLoad ABMgr_Device::NewLoad(std::string filePath, std::string fallback, bool keepInCurrentScene) {
    return {m_loadContext, {std::move(filePath), std::move(fallback), keepInCurrentScene}};
}

Handle<Object> ABMgr_Device::LoadAsset(std::string filePath, ObjectType type, std::string fallback,
                                       bool bKeepInCurrentScene) {
    AssetLoad load = NewLoad(std::move(filePath), std::move(fallback), bKeepInCurrentScene);
    load.Begin();
    if (load.HasFailed())
        return nullptr;
    // Searched by type, as the cached objects may be of another type than the one wanted here.
    if (const Handle<Object> cached = FirstOf(load.Cached(), type))
        return cached;

    const Handle<Object> object = load.bundle().Load(load.asset().Path, type);
    if (object)
        load.KeepOne(object);
    return object;
}

std::optional<AssetObjects> ABMgr_Device::LoadAllAsset(std::string filePath, ObjectType type,
                                                       std::string fallback) {
    AssetLoad load = NewLoad(std::move(filePath), std::move(fallback));
    load.Begin();
    if (load.HasFailed())
        return std::nullopt;
    // Some cached objects are not enough: after LoadAsset has fetched one sprite of a sheet of
    // twelve, the other eleven must still come from the bundle.
    if (load.IsWholeCached())
        return AllOf(load.Cached(), type);

    const AssetObjects objects = load.bundle().LoadAll(load.asset().Path, AnyType());
    // No objects at all counts as a failure, while an asset that has only objects of other types
    // gives an empty list below.
    if (objects.empty())
        return std::nullopt;
    return KeepAllOf(load, objects, type);
}

Task ABMgr_Device::LoadAssetAsync(std::string filePath, ObjectType type, Slot cr, std::string fallback,
                                  bool bKeepInCurrentScene) {
    TaskResult& result = Require(cr);
    AssetLoad load = NewLoad(std::move(filePath), std::move(fallback), bKeepInCurrentScene);
    // The cache is read after this wait and not before, since another load may fill it in the
    // meantime.
    co_yield load.BeginAsync();
    if (load.HasFailed())
        StoreFailure(load, result);
    else if (const Handle<Object> cached = FirstOf(load.Cached(), type))
        result.SetResult(cached);
    else
        co_yield FetchOne(load, type, result);
}

Task ABMgr_Device::LoadAllAssetAsync(std::string filePath, ObjectType type, Slot cr, std::string fallback) {
    TaskResult& result = Require(cr);
    AssetLoad load = NewLoad(std::move(filePath), std::move(fallback));
    co_yield load.BeginAsync();
    if (load.HasFailed()) {
        StoreFailure(load, result);
    } else if (load.IsWholeCached()) {
        result.SetResult(AllOf(load.Cached(), type));
    } else {
        AssetObjects objects;
        co_yield FetchWhole(load, objects);
        result.SetResult(KeepAllOf(load, objects, type));
    }
}

Task ABMgr_Device::LoadChildAssetAsync(std::string filePath, std::string childName, ObjectType type, Slot cr,
                                       std::string fallback, int32_t moduleId) {
    TaskResult& result = Require(cr);
    AssetLoad load = NewLoad(std::move(filePath), std::move(fallback));
    co_yield load.BeginAsync();

    Handle<Object> child;
    if (!load.HasFailed()) {
        // Noted before the child is looked for, so the module is recorded even when the child is
        // not found.
        RecordModule(*load.asset().Bundle, moduleId);
        child = FirstOf(load.Cached(), type, &childName);
        if (!child)
            co_yield FetchChild(load, childName, type, child);
    }
    if (child)
        result.SetResult(child);
    else
        result.Error = load.error();
}

// The way leads through an empty scene, so that the old scene's assets are gone before the new one's come.
AssetLoad ABMgr_Device::LeaveSceneFor(std::string filePath) {
    // The empty scene has to come before ClearCache: while the old scene runs, its objects still
    // use their assets.
    Engine::SceneLoader::Load(Engine::SceneLoader::kEmptyScene);
    ClearCache(true);
    // The default extension lets a path without one name a scene instead of a template.
    return {m_loadContext,
            {.filePath = std::move(filePath), .defaultExtension = Engine::AssetPaths::kSceneExtension}};
}

bool ABMgr_Device::LoadScene(std::string filePath, bool /*isAdditive*/) {
    AssetLoad load = LeaveSceneFor(std::move(filePath));
    load.Begin();
    // The engine is asked for a scene by AssetName, unlike objects, which go by their whole path.
    // HasFailed is tested first, so the asset is not touched after a failed beginning.
    if (load.HasFailed() || !Engine::SceneLoader::Load(load.asset().AssetName))
        return false;
    load.KeepScene();
    return true;
}

Task ABMgr_Device::LoadSceneAsync(std::string filePath, bool /*isAdditive*/, ProgressCallback onProgress) {
    AssetLoad load = LeaveSceneFor(std::move(filePath));
    co_yield load.BeginAsync();
    if (load.HasFailed())
        co_return;

    const auto loader = Engine::SceneLoader::LoadAsync(load.asset().AssetName);
    // Reports once a frame while the loader runs. Nothing is reported once it is done, so a caller
    // cannot take a value of 1 as the sign of the end.
    while (!loader->IsDone()) {
        if (onProgress)
            onProgress(loader->Progress());
        co_yield Wait::NextFrame();
    }
    if (loader->HasSucceeded())
        load.KeepScene();
}

std::optional<Bytes> ABMgr_Device::LoadHotfixBytes(std::string_view fileName) {
    const std::optional<std::string> path = DataFiles::InstalledPath(fileName);
    return path ? LoadBytes(*path) : std::nullopt;
}

void ABMgr_Device::LoadHotfixBytesAsync(std::string_view fileName, BytesCallback callback) {
    // The path is worked out before the task starts, as the task may outlive the text that
    // `fileName` views. Without a path the callback comes before this method returns.
    if (const std::optional<std::string> path = DataFiles::InstalledPath(fileName))
        XInterface::StartTask(LoadBytesAsync(*path, std::move(callback)));
    else if (callback)
        callback(std::nullopt);
}

void ABMgr_Device::LoadBundleBytesAsync(std::string filePath, BytesCallback callback) {
    // `filePath` is copied into the call and not moved, since the lambda captures it too and the
    // order of the two is not fixed. The lambda holds copies because it may run after this method
    // has returned.
    ABMgr::LoadAssetAsync<Engine::TextAsset>(filePath, [filePath, callback](Handle<Engine::TextAsset> text) {
        if (!text)
            XLog::LogError("LoadBundleBytesAsync failed," + filePath);
        else if (callback)
            callback(text->bytes);
    });
}

}  // namespace Zorlo
