/// The framework and the asset manager on a stepped clock, with a loopback web server and the general
/// parameters of downloads.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "assets/ABPath.h"
#include "assets/AssetsFixture.h"
#include "assets/update/LoopbackServer.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Time.h"
#include "support/Tables.h"

namespace Zorlo::Testing {

class UpdateFixture : public AssetsFixture {
protected:
    /// No speed limit, and partial downloads of the last 20 minutes are resumed.
    static constexpr const char* kDownloadParameters =
        "CfgSysParamsList: [{Id: 173 ValueInt: 0}, {Id: 174 ValueInt: 20}]";

    explicit UpdateFixture(Memory memory = Memory::Plenty) : AssetsFixture(memory) {
        LoadConfig(kDownloadParameters);
        ABPath::instance().SetDataPath(m_persistent.Path());
    }

    /// Steps frames, with a real millisecond between them for the other threads, until `done` says so, and
    /// then one more, which brings in what the other threads logged.
    static bool StepUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int frame = 0; frame < maxFrames && !done(); ++frame) {
            StepFrames();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        StepFrames();
        return done();
    }

    std::string DataPath(const std::string& name) const { return m_persistent / name; }

    /// Sets the file's last write time to so long before the clock's now.
    static void Age(const std::string& path, std::chrono::minutes age);

    LoopbackServer m_server;
};

inline void UpdateFixture::Age(const std::string& path, std::chrono::minutes age) {
    const auto when = Engine::Time::GetClock().Now() - age;
    std::filesystem::last_write_time(path, std::chrono::file_clock::from_sys(when));
}

}  // namespace Zorlo::Testing
