#include <nlohmann/json.hpp>

#include "assets/ABMgr.h"
#include "assets/ABPath.h"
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

}  // namespace

void BindAssetsUpdate(lua_State* L) {
    HotBind::Register<void(bool, const std::string&)>(HotDomain::Of(L).Delegates());
    // The test-model switch is the layer's own: nothing in the fixed layer reads it.
    HotBind::ClassBinder<ABPath>(L, "ABPath")
        .Static<&ABPath::instance>("Instance")
        .Property<&ABPath::inTestModel, &ABPath::SetInTestModel>("inTestModel")
        .Property<&ABPath::dataPath>("dataPath");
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
        .Method<&ABMgr::PrintRemainAssets>("PrintRemainAssets");
    HotBind::ClassBinder<UploadClient>(L, "UploadClient").Static<&PostReport>("Post");
}

}  // namespace Zorlo::Bindings
