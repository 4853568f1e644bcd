/*
 * Fills the config store with the tables and the texts, each read asynchronously through the asset
 * manager. Both loads follow one path: skip if the store already has the data, otherwise read the
 * bytes, hand them to the store through TrySetup, and then either continue with `after` or report
 * a failed start. They differ in what a missing file means.
 */
#include "framework/app/GameData.h"

#include "assets/ABMgr.h"
#include "config/PBData.h"
#include "engine/platform/Device.h"
#include "framework/app/Subsystems.h"
#include "framework/core/PlayerPrefUtils.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/facades/GameEngine.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/log/XLog.h"
#include "framework/core/utils/AppEnvironment.h"

namespace Zorlo::GameData {

namespace PBData = Config::PBData;

namespace {

/// Hands a file's bytes to the store. Whatever goes wrong is logged once, and answered with false.
bool TrySetup(void (*setup)(ByteSpan, std::string_view), const std::optional<Bytes>& bytes,
              std::string_view fileName, std::string_view missingText) {
    // No bytes means the file was not found or read; an exception from `setup` means that its
    // content was refused.
    if (!bytes) {
        XLog::LogError(missingText);
        return false;
    }
    try {
        setup(*bytes, fileName);
        return true;
    } catch (const std::exception& error) {
        XLog::LogError(std::string(fileName) + ": " + error.what());
        return false;
    }
}

/// The command line's choice, the player's, or else the system's language.
std::string ChooseLanguageName() {
    // This choice is returned without being saved, so it does not replace the player's own.
    if (const std::string& chosen = GameConst::Current().commandLineLanguage; !chosen.empty())
        return chosen;
    std::string name = PlayerPrefUtils::GetString(PlayerPrefUtils::LANGUAGE_NAME, "");
    if (!name.empty())
        return name;

    const auto& platform = Subsystems::Installed().platform;
    int32_t id = 0;
    name = ColdUtils::GetLanguageName(
        platform ? platform->GetSystemLanguage() : Engine::Device().systemLanguage, id);
    // Only the id is saved here, not the name, so a later start without a stored name asks the
    // system again.
    PlayerPrefUtils::SetInt(PlayerPrefUtils::LANGUAGE_ID, id);
    return name;
}

void SelectLanguage(const std::string& name) {
    GameConst& settings = GameConst::Current();
    // "cn_database" gives the folder "uisystem/International/cn/". A name without an underscore
    // leaves the earlier folder in place, and its file is still tried.
    if (const size_t underscore = name.find('_'); underscore != std::string::npos)
        settings.LANGUAGE_RES_PATH = "uisystem/International/" + name.substr(0, underscore) + "/";
    else
        XLog::LogError("Language(语言列表)dataName字段没有以'_'分割");
    settings.Language = name + std::string(GameConst::EXT_BYTES);
}

}  // namespace

void ReInitLocalData(Action after) {
    // Holds `after` by value, because the load may finish long after this function has returned.
    const auto complete = [after] {
        OnPBDataComplete();
        after();
    };
    // With the tables already in the store, `after` runs before this function returns, so callers
    // must be ready for that.
    if (PBData::Database())
        return complete();

    const std::string fileName(GameConst::ZORLO_PBDATA_PATH);
    ABMgr::instance().LoadHotfixBytesAsync(fileName, [fileName, complete](std::optional<Bytes> bytes) {
        if (TrySetup(&SetupNewPBData, bytes, fileName, "读取新配置文件出 "))
            complete();
        else
            XInterface::GameEngine().DidFailToStart();
    });
}

void ReInitLocalLanguage(Action after) {
    // A logout that changes the language clears the texts, which is what lets the new choice
    // through here.
    if (PBData::LngDatabase())
        return after();

    SelectLanguage(ChooseLanguageName());
    const std::string fileName = GameConst::Current().Language;
    ABMgr::instance().LoadHotfixBytesAsync(fileName, [fileName, after](std::optional<Bytes> bytes) {
        const bool isLoaded = TrySetup(&SetupNewLanguageData, bytes, fileName, "读取新语言文件出错");
        // Without bytes the start-up goes on and has no texts; with bytes that the store refused,
        // it stops.
        if (isLoaded || !bytes)
            after();
        else
            XInterface::GameEngine().DidFailToStart();
    });
}

void SetupNewPBData(ByteSpan bytes, std::string_view fileName) { PBData::SetCfgData(bytes, fileName); }
void SetupNewLanguageData(ByteSpan bytes, std::string_view fileName) { PBData::SetLngData(bytes, fileName); }
void OnPBDataComplete() { Tell(&Subsystems::Platform::CleanNotification); }

}  // namespace Zorlo::GameData
