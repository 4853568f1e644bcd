#include "battle/flow/server/ServerBuild.h"

#include <filesystem>

#include "assets/ABMgr_Server.h"
#include "assets/ABPath.h"
#include "battle/flow/LInterface.h"
#include "config/PBData.h"
#include "engine/platform/Device.h"
#include "framework/core/buffers/ByteArrayReadOnly.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/log/XLog.h"
#include "net/XProto.h"
#include "script/XScriptTable.h"
#include "script/builtins/LScriptHandlerMgr.h"
#include "script/tree/RecordReader.h"
#include "script/tree/ScriptFile.h"

namespace Zorlo::ServerBuild {

namespace fs = std::filesystem;

namespace {

/// Standard error receives every line; nothing is saved to a file.
void InitLog() {
    using enum Programmer;
    XLog::Init(ABPath::instance().appId(), kAllLogLevels, {SYS, DEV1, DEV2, DEV3, DEV4, DEV5, DEV6, XDK},
               LogSetting::EnableToEngineLogger);
}

std::string PathOf(std::string_view fileName) {
    return ABPath::instance().hotfixPath() + "/" + std::string(fileName);
}

Bytes ReadDataFile(std::string_view fileName) {
    if (!fs::is_regular_file(PathOf(fileName)))
        throw std::runtime_error(PathOf(fileName) + ": no such file");
    std::optional<Bytes> bytes = ABMgr::instance().LoadHotfixBytes(fileName);
    if (!bytes)
        throw std::runtime_error(PathOf(fileName) + ": cannot be read");
    return std::move(*bytes);
}

/// Runs `load`, and names the file in what it throws.
template <class Load>
void LoadDataFile(std::string_view fileName, Load load) {
    Bytes bytes = ReadDataFile(fileName);
    try {
        load(bytes);
    } catch (const std::exception& error) {
        throw std::runtime_error(PathOf(fileName) + ": " + error.what());
    }
}

void LoadTables() {
    LoadDataFile(GameConst::ZORLO_PBDATA_PATH, [](const Bytes& bytes) { Config::PBData::SetCfgData(bytes); });
}

// The server build has no hot-update layer, so only the game's own built-ins are there.
void LoadScripts() {
    LInterface::ScriptHandlerMgr().Init();
    LoadDataFile(ScriptFile::kName, [](const Bytes& bytes) {
        ByteArrayReadOnly in(bytes);
        LInterface::ScriptTable().SetScripts(ScriptFile::Read(in));
    });
}

}  // namespace

void Boot(const std::string& contentFolder) {
    if (!fs::is_directory(contentFolder))
        throw std::runtime_error(contentFolder + ": no such folder");
    // The content is the data folder too, so that the battles' loggers keep to it rather than to whatever
    // the working directory is.
    const std::string folder = fs::canonical(contentFolder);
    Engine::Device().persistentDataFolder = folder;
    ABPath& paths = ABPath::instance();
    paths.SetInServer(true);
    paths.SetDataPath(folder);
    InitLog();
    XProto::InitOldProtos();
    ABMgr::Install(std::make_unique<ABMgr_Server>());
    LoadContent();
}

void LoadContent() {
    Config::PBData::ClearDic();
    LoadTables();
    LInterface::ScriptHandlerMgr().Clear();
    LoadScripts();
}

}  // namespace Zorlo::ServerBuild
