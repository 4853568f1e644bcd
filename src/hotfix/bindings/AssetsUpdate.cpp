#include <nlohmann/json.hpp>

#include "assets/ABMgr.h"
#include "assets/ABPath.h"
#include "assets/update/DownClient.h"
#include "assets/update/DownloadMgr.h"
#include "assets/update/UploadClient.h"
#include "engine/base/JsonText.h"
#include "framework/core/text/Utf.h"
#include "hotfix/HotDomain.h"
#include "hotfix/bind/ClassBinder.h"
#include "hotfix/bind/LuaDelegate.h"
#include "hotfix/bindings/Bindings.h"

namespace Zorlo::Bindings {

namespace {

DownloadMgr& TheDownloadMgr() { return DownloadMgr::instance(); }
/// The update window follows the first download through this; none stops it.
void SetOnProgressChanged(DownloadMgr& machine, Delegate<void(float)> listener) {
    machine.OnProgressChanged = std::move(listener);
}

/// The layer writes the report as JSON text; text that the JSON reader refuses (no JSON, too large or too
/// deep) is an error in its code. Bytes that are no UTF-8, such as a player's name cut in two, are repaired,
/// as the request would repair them. `done`, when given, hears how the upload ended.
void PostReport(std::string_view message, UploadClient::Done done) {
    UploadClient::Post(JsonText::Parse<nlohmann::ordered_json>(Utf::Repair(message)), std::move(done));
}

/// Bytes cross as a Lua string; a failed read as nil.
using BytesListener = Delegate<void(const std::any&)>;
BytesCallback ToLayer(BytesListener listener) {
    if (!listener)
        throw NullError("A callback is needed.");
    return [listener = std::move(listener)](std::optional<Bytes> bytes) {
        listener(bytes ? std::any(std::string(bytes->begin(), bytes->end())) : std::any());
    };
}

void LoadHotfixBytesAsync(ABMgr& assets, std::string_view fileName, BytesListener callback) {
    assets.LoadHotfixBytesAsync(fileName, ToLayer(std::move(callback)));
}
void LoadBundleBytesAsync(ABMgr& assets, std::string filePath, BytesListener callback) {
    assets.LoadBundleBytesAsync(std::move(filePath), ToLayer(std::move(callback)));
}
/// An asset of any type; the callback gets nil after a failure.
void LoadAssetAsync(ABMgr& assets, std::string filePath, ABMgr::AssetCallback<Engine::Object> callback) {
    if (!callback)
        throw NullError("A callback is needed.");
    assets.LoadAssetAsync(std::move(filePath), Engine::ObjectType::Of<Engine::Object>(), std::move(callback));
}

struct DownClientFacade {};

void DownloadString(std::string url, BytesListener callback) {
    if (!callback)
        throw NullError("A callback is needed.");
    DownClient::DownloadString(std::move(url),
                               [callback = std::move(callback)](std::optional<std::string> text) {
                                   callback(text ? std::any(std::move(*text)) : std::any());
                               });
}
void DownloadData(std::string url, BytesListener callback) {
    DownClient::DownloadData<Bytes>(std::move(url), ToLayer(std::move(callback)));
}
void DownloadFile(std::string url, std::string fileName, DownClient::FileCallback callback) {
    DownClient::DownloadFile(std::move(url), std::move(fileName), std::move(callback));
}

}  // namespace

void BindAssetsUpdate(lua_State* L) {
    // The test-model switch is the layer's own: nothing in the fixed layer reads it.
    HotBind::ClassBinder<ABPath>(L, "ABPath")
        .Static<&ABPath::instance>("Instance")
        .Property<&ABPath::inTestModel, &ABPath::SetInTestModel>("inTestModel");
    HotBind::ClassBinder<DownloadMgr>(L, "DownloadMgr")
        .Static<&TheDownloadMgr>("Instance")
        .Method<&DownloadMgr::HasNewVersion>("HasNewVersion")
        .Method<&DownloadMgr::NeedInstallNewPackage>("NeedInstallNewPackage")
        .Method<&DownloadMgr::IsHotfixFinished>("IsHotfixFinished")
        .Method<&DownloadMgr::IsDownloadSuccess>("IsDownloadSuccess")
        .Method<&DownloadMgr::IsDownloadingSecondPackage>("IsDownloadingSecondPackage")
        .Method<&DownloadMgr::GetTotalFileSize>("GetTotalFileSize")
        .Method<&DownloadMgr::GetHotfixFileSize>("GetHotfixFileSize")
        .Method<&DownloadMgr::SetHotfixButtonState>("SetHotfixButtonState")
        .Static<&SetOnProgressChanged>("SetOnProgressChanged");
    // The developer's reports of what the asset manager holds.
    HotBind::ClassBinder<ABMgr>(L, "ABMgr")
        .Static<&ABMgr::instance>("Instance")
        .Method<&ABMgr::PrintAssetsLoadTime>("PrintAssetsLoadTime")
        .Method<&ABMgr::PrintRemainAssets>("PrintRemainAssets")
        .Static<&LoadHotfixBytesAsync>("LoadHotfixBytesAsync")
        .Static<&LoadBundleBytesAsync>("LoadBundleBytesAsync")
        .Static<&LoadAssetAsync>("LoadAssetAsync");
    // Short fetches, answered on the main thread; nil for a failure.
    HotBind::ClassBinder<DownClientFacade>(L, "DownClient")
        .Static<&DownloadString>("DownloadString")
        .Static<&DownloadData>("DownloadData")
        .Static<&DownloadFile>("DownloadFile");
    HotBind::ClassBinder<UploadClient>(L, "UploadClient").Static<&PostReport>("Post");
}

}  // namespace Zorlo::Bindings
