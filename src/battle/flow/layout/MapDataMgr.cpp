/*
 * Brings a stage layout from the asset files into the current map data, and writes an edited one
 * back with its two scripts. A battle goes through LoadMap, which reads, fits the unit levels,
 * checks, and only then hands the data to the callback. The editor goes through OpenMap, which
 * leaves units as the file has them, and then Save. The map's name and its data are set and reset
 * together, and saving takes its file names from that name.
 */
#include "battle/flow/layout/MapDataMgr.h"

#include <fmt/core.h>

#include "assets/ABMgr.h"
#include "assets/ABPath.h"
#include "assets/FileNames.h"
#include "battle/flow/holders/RootHolder.h"
#include "battle/flow/layout/LayoutCheck.h"
#include "engine/base/Files.h"
#include "engine/platform/Device.h"
#include "framework/core/buffers/ByteArrayReadOnly.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/log/XLogInAbstract.h"
#include "framework/core/text/Strings.h"
#include "framework/core/utils/Directories.h"
#include "framework/core/utils/Paths.h"

namespace Zorlo {

namespace {

std::string ScriptFolder() {
    return Strings::ReplaceAll(Engine::Device().dataFolder, "Zorlo/Assets", "") + "/ScriptWorkspace/stages";
}

// The folder is made first, since it need not exist on a first save.
void WriteInto(const std::string& folder, const std::string& fileName, ByteSpan content) {
    ConvertUtils::CreateDir(folder);
    Files::Replace(ColdUtils::MergePath(folder, fileName), content);
}

}  // namespace

void MapDataMgr::DoBegin() {
    m_mapName.reset();
    m_curMapData.DoBegin();
}

void MapDataMgr::DoEnd() {
    m_mapName.reset();
    m_curMapData.DoEnd();
}

bool MapDataMgr::LoadMap(std::string_view mapName, const Delegate<void(MapData&)>& callback) {
    // The asset manager refuses a name that leads out of its folder.
    const std::string fileName = std::string(mapName).append(GameConst::EXT_BYTES);
    const std::optional<Bytes> bytes = ABMgr::instance().LoadHotfixBytes(fileName);
    if (!bytes) {
        // The stage's table names the map, and so does the line that says it has no layout.
        m_holder.Logger().LogError(fmt::format("场景配置出错: {}", mapName));
        return false;
    }
    try {
        ReadMap(mapName, *bytes, true);
        // Comes after ReadMap, because the check looks units up by the level that ReadMap has just
        // fitted.
        LayoutCheck::ForBattle(m_curMapData);
    } catch (const std::exception& error) {
        // Nothing of a refused file stays for the battle to find.
        DoBegin();
        m_holder.Logger().LogError(fmt::format("场景配置出错: {} ({})", fileName, error.what()));
        return false;
    }
    // Outside the try block, so an exception from the callback reaches the caller and is not
    // logged as a damaged layout.
    if (callback)
        callback(m_curMapData);
    return true;
}

void MapDataMgr::ReadMap(std::string_view mapName, ByteSpan bytes, bool bRandomUnit) {
    ByteArrayReadOnly in(bytes);
    // Reading comes before the name is set, so a damaged file that throws here leaves both the old
    // name and the old data.
    m_curMapData.Deserialize(in);
    m_mapName = std::string(mapName);
    // The editor stops here and keeps the levels that the file holds.
    if (!bRandomUnit)
        return;
    m_curMapData.RandomUnitId();
    m_curMapData.UnitLvFitPlayerLv();
}

void MapDataMgr::OpenMap(std::string_view fileName) {
    const std::string path(fileName);
    // The part after the last slash becomes the name, so "stages/Stage7.bytes" gives
    // "Stage7.bytes".
    if (Files::Exists(path))
        ReadMap(Strings::Split(fileName, '/').back(), Files::Read(path), false);
}

// All is made before anything is written, so that a unit without a row leaves the old files as they were.
void MapDataMgr::Save(bool bSaveBytes) const {
    const Bytes layout = m_curMapData.ToBytes();
    const std::string prepareScript = m_curMapData.ToScriptStr(MapUnitData::kPrepareStage);
    const std::string controlScript = m_curMapData.ToScriptStr(MapUnitData::kControlStage);
    // The extension is taken off because a name from OpenMap still carries it. Map "Stage7.bytes"
    // gives sceneprepare_stage7.script and SceneCtrl_Stage7.script; the first name is in lower
    // case and the second keeps its letters.
    const auto scriptName = [](std::string_view prefix, std::string_view mapName) {
        return fmt::format("{}_{}.script", prefix, Strings::ReplaceAll(mapName, GameConst::EXT_BYTES, ""));
    };

    // MapName is evaluated before WriteInto begins, so a missing or refused name throws before any
    // file is touched.
    WriteInto(ScriptFolder(), scriptName("sceneprepare", Strings::ToLowerAscii(MapName())),
              AsBytes(prepareScript));
    WriteInto(ScriptFolder(), scriptName("SceneCtrl", MapName()), AsBytes(controlScript));
    if (bSaveBytes)
        SaveByteData(layout);
}

void MapDataMgr::SaveByteData(ByteSpan data) const {
    WriteInto(ABPath::instance().hotfixPath(), MapName(), data);
}

// Both kinds of slash are refused on every platform, as the name is joined to a folder and must
// stay a single file in it.
const std::string& MapDataMgr::MapName() const {
    if (!m_mapName)
        throw NullError("No map is open.");
    if (m_mapName->find_first_of("/\\") != std::string::npos || !StaysInsideFolder(*m_mapName))
        throw std::invalid_argument("The map's name is no file name: " + *m_mapName);
    return *m_mapName;
}

}  // namespace Zorlo
