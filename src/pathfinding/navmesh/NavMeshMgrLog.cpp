/*
 * Keeps a text log of the finders: InitLog opens it and writes a header, Log adds one line per
 * call, and CloseLog ends it with the settings' validation report. They share m_sw, and whether it
 * is open is the only test Log and CloseLog make, so before InitLog or after a failed open both do
 * nothing.
 */
#include <fmt/format.h>

#include <chrono>
#include <ctime>
#include <filesystem>

#include "engine/platform/Device.h"
#include "framework/core/facades/GameConst.h"
#include "pathfinding/navmesh/NavMeshFinder.h"
#include "pathfinding/navmesh/NavMeshMgr.h"

namespace Zorlo {

namespace {

constexpr std::string_view kLogFolder = "Paths";
constexpr std::string_view kLineEnd = "\r\n";

std::string LocalTimeStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    // Six fields of two digits make 12 characters, which fit with the terminating null.
    char text[16];
    std::strftime(text, sizeof text, "%y%m%d%H%M%S", &local);
    return text;
}

}  // namespace

/// The log goes into the player's writable data folder, which every platform of the game has.
void NavMeshMgr::InitLog() {
    const std::filesystem::path folder =
        std::filesystem::path(Engine::Device().persistentDataFolder) / kLogFolder;
    std::error_code error;
    // With an error code passed, a failure here does not throw; it shows up as a failed open
    // below.
    std::filesystem::create_directories(folder, error);
    m_logFileName = (folder / fmt::format("{}_{}.txt", LocalTimeStamp(), m_logID)).string();
    // Binary mode keeps kLineEnd at exactly two bytes on every platform.
    m_sw.open(m_logFileName, std::ios::binary | std::ios::trunc);
    const GameConst& constants = GameConst::Current();
    m_sw << m_logName << kLineEnd << "PBDataMd5:" << constants.PBDataMd5 << kLineEnd
         << "JsonBinMd5:" << constants.JsonMd5 << kLineEnd;
    UpLoadLog = false;
}

void NavMeshMgr::Log() {
    if (!m_sw.is_open())
        return;
    m_sw << fmt::format("{} {} {} ", m_frame, m_dataVer, m_sources.size());
    for (const Handle<NavMeshFinder>& finder : m_finderList)
        if (finder)
            m_sw << finder->GetString() << ' ';
    m_sw << kLineEnd;
}

void NavMeshMgr::CloseLog() {
    if (!m_sw.is_open())
        return;
    m_sw << "Over" << kLineEnd;
    for (const std::string& line : m_setting.ValidationReport(m_bounds))
        m_sw << line << kLineEnd;
    m_sw << kLineEnd;
    m_sw.flush();
    m_sw.close();
}

}  // namespace Zorlo
