/*
 * Serves raw data files from two folders and refuses to load objects and scenes. The hotfix
 * methods read from the hotfix path and LoadBundleBytesAsync from the stream path, both by way of
 * ReadFrom. Nothing here waits: the byte loads do their reading, and any callback, before they
 * return.
 */
#include "assets/ABMgr_Server.h"

#include "assets/ABPath.h"
#include "engine/base/Files.h"
#include "framework/core/log/XLog.h"

namespace Zorlo {

namespace {

std::optional<Bytes> ReadFrom(std::string_view folder, std::string_view fileName) {
    const std::optional<std::string> path = DataFiles::PathIn(folder, fileName);
    if (!path)
        return std::nullopt;
    if (Files::Exists(*path))
        return DataFiles::Read(*path);
    XLog::LogError("FileName:" + *path + "is not exist!!");
    return std::nullopt;
}

// Being noreturn, it lets the overrides that have a result do without a return statement.
[[noreturn]] void Refuse() { throw NotImplementedError("The server build has no bundles to load from."); }

}  // namespace

Task ABMgr_Server::InitAsync(InitCallback callback) {
    m_bInitComplete = true;
    if (callback)
        callback(true);
    // Makes this function a coroutine, as nothing else in it is yielded or awaited.
    co_return;
}

std::optional<Bytes> ABMgr_Server::LoadHotfixBytes(std::string_view fileName) {
    return ReadFrom(ABPath::instance().hotfixPath(), fileName);
}

void ABMgr_Server::LoadHotfixBytesAsync(std::string_view fileName, BytesCallback callback) {
    std::optional<Bytes> bytes = LoadHotfixBytes(fileName);
    if (bytes && callback)
        callback(std::move(bytes));
}

void ABMgr_Server::LoadBundleBytesAsync(std::string fileName, BytesCallback callback) {
    std::optional<Bytes> bytes = ReadFrom(ABPath::instance().streamPath(), fileName);
    // Unlike LoadHotfixBytesAsync, this also calls back without the file, with an empty result.
    if (callback)
        callback(std::move(bytes));
}

Handle<Engine::Object> ABMgr_Server::LoadAsset(std::string, Type, std::string, bool) { Refuse(); }
std::optional<AssetObjects> ABMgr_Server::LoadAllAsset(std::string, Type, std::string) { Refuse(); }
// No coroutine, as its body has no co_yield or co_return, so it throws at the call and not when
// the task is run.
Task ABMgr_Server::LoadAssetAsync(std::string, Type, Slot, std::string, bool) { Refuse(); }
Task ABMgr_Server::LoadAllAssetAsync(std::string, Type, Slot, std::string) { Refuse(); }
Task ABMgr_Server::LoadChildAssetAsync(std::string, std::string, Type, Slot, std::string, int32_t) {
    Refuse();
}
Task ABMgr_Server::LoadSceneAsync(std::string, bool, ProgressCallback) { Refuse(); }

}  // namespace Zorlo
