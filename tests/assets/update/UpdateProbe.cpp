// zorlo-update-probe: runs the client's update machine on an installation, as a start of the client would,
// and accepts whatever update the installed manifest's resource server offers. It prints one line
// "point: WHAT" for each step that it sees, the update window's events and the files as they appear in the
// data folder, and with --stop-at it stops the whole process at that point for a test to kill it there.
// Exits 0 once there is nothing more to fetch, 1 after a failed file or when it does not finish.
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "ProgramMain.h"
#include "assets/ABPath.h"
#include "engine/Loop.h"
#include "engine/base/ScopeExit.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "engine/platform/Time.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/facades/GameEngine.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/log/XLog.h"
#include "support/CoreStep.h"
#include "support/Tables.h"
#include "support/UpdateDriver.h"

namespace Zorlo {
namespace {

namespace fs = std::filesystem;

/// A partial file of this many bytes is halfway.
constexpr std::intmax_t kMidway = 2048;
constexpr std::string_view kPart = ".part";
constexpr std::string_view kDraft = ".writing";

/// Prints the points, and stops the process at the one asked for.
class Points {
public:
    explicit Points(std::string stopAt) : m_stopAt(std::move(stopAt)) {}

    void Reached(const std::string& point) {
        std::unique_lock lock(m_lock);
        std::printf("point: %s\n", point.c_str());
        std::fflush(stdout);
        if (point == m_stopAt) {
            // Every thread stops where it is. No other point is printed while the others come to a halt.
            kill(getpid(), SIGSTOP);
            lock.release();
        }
    }

private:
    std::mutex m_lock;
    const std::string m_stopAt;
};

/// Watches the data folder on a thread of its own: the partial files that begin and grow, the files that
/// are installed, and the manifests as they are written.
class FolderWatch {
public:
    FolderWatch(const std::string& folder, Points& points)
        : m_points(points), m_notes(inotify_init1(IN_CLOEXEC | IN_NONBLOCK)), m_end(eventfd(0, EFD_CLOEXEC)) {
        if (m_notes < 0 || m_end < 0 ||
            inotify_add_watch(m_notes, folder.c_str(), IN_CREATE | IN_MODIFY | IN_MOVED_TO) < 0)
            throw std::runtime_error(folder + ": cannot be watched");
        m_folder = folder;
        m_thread = std::thread([this] { Watch(); });
    }

    ~FolderWatch() {
        const uint64_t one = 1;
        (void)write(m_end, &one, sizeof one);
        m_thread.join();
        close(m_notes);
        close(m_end);
    }

private:
    /// Until the end is asked for, and then what the folder went through before it: this thread may come
    /// round only after the last files are in.
    void Watch() {
        pollfd waits[] = {{m_notes, POLLIN, 0}, {m_end, POLLIN, 0}};
        while (poll(waits, 2, -1) >= 0 && !(waits[1].revents & POLLIN))
            ReadNotes();
        ReadNotes();
    }

    /// The notes waiting, without waiting for more.
    void ReadNotes() {
        alignas(inotify_event) char buffer[8192];
        for (ssize_t length; (length = read(m_notes, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0)
                    Seen(event->mask, event->name);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

    void Seen(uint32_t mask, const std::string& name) {
        const bool isPart = name.ends_with(kPart);
        const std::string file = isPart ? name.substr(0, name.size() - kPart.size()) : name;
        if (isPart && (mask & IN_CREATE)) {
            m_points.Reached("begun " + file);
        } else if (isPart && (mask & IN_MODIFY)) {
            struct stat status {};
            if (stat((m_folder + "/" + name).c_str(), &status) == 0 && status.st_size >= kMidway &&
                m_halfway.emplace(file, true).second)
                m_points.Reached("midway " + file);
        } else if (name == std::string(GameConst::LOCAL_ASSET_CFG) + std::string(kDraft) &&
                   (mask & IN_CREATE)) {
            m_points.Reached("recording " + std::to_string(++m_recordings));
        } else if (name == GameConst::LOCAL_ASSET_CFG && (mask & IN_MOVED_TO)) {
            m_points.Reached("recorded " + std::to_string(m_recordings));
        } else if (name == GameConst::SERVER_ASSET_CFG && (mask & IN_MOVED_TO)) {
            m_points.Reached("stored " + name);
        } else if ((mask & IN_MOVED_TO) && !name.ends_with(kDraft)) {
            m_points.Reached("installed " + name);
        }
    }

    Points& m_points;
    const int m_notes;
    const int m_end;
    std::string m_folder;
    std::map<std::string, bool> m_halfway;
    int m_recordings = 0;
    std::thread m_thread;
};

struct Options {
    std::string packaged;
    std::string data;
    std::string stopAt;
    int64_t frames = 20000;
};

void SetUp(const Options& options) {
    Engine::Time::SetClock(std::make_unique<Engine::SteppedClock>());
    Engine::DeviceFacts& device = Engine::Device();
    device.systemMemoryMB = 4096;
    device.packagedFolder = fs::canonical(options.packaged);
    device.persistentDataFolder = fs::canonical(options.data);
    XLog::Init("probe", kAllLogLevels, {Programmer::SYS, Programmer::XDK}, LogSetting::EnableToEngineLogger);
    Testing::LoadConfig("CfgSysParamsList: [{Id: 173 ValueInt: 0}, {Id: 174 ValueInt: 20}]");
    ABPath::instance().SetDataPath(device.persistentDataFolder);
    GameConst::Current().IsFullPackage = false;  // As the client's start has it.
    Engine::SceneObject& boot = Engine::SceneObject::Create("Boot");
    XInterface::DoGamePrepare(boot.AddComponent<Testing::CoreStep>());
    XObject::DontDestroyOnLoad(boot);
    XInterface::GameEngine().BecomeReady();
}

bool Run(const Options& options) {
    const ScopeExit shutDown(&Engine::Loop::Shutdown);
    SetUp(options);
    Points points(options.stopAt);
    const FolderWatch watch(Engine::Device().persistentDataFolder, points);
    Testing::UpdateDriver driver({});
    bool hasFailed = false;
    driver.onEvent = [&](const std::string& event) {
        hasFailed = hasFailed || event == "DownloadFail";
        if (!event.starts_with("SetVersionText"))
            points.Reached(event);
    };
    driver.Start();
    // The other threads go on between frames, so the clock's waits take real time too.
    while (!driver.IsDone() && Engine::Time::FrameCount() < options.frames) {
        Engine::Loop::Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!driver.IsDone()) {
        std::fprintf(stderr, "zorlo-update-probe: the update did not finish in %lld frames\n",
                     static_cast<long long>(options.frames));
        return false;
    }
    points.Reached("finished");
    return !hasFailed;
}

}  // namespace
}  // namespace Zorlo

int main(int argc, char** argv) {
    CLI::App command("Runs the update machine on an installation and accepts the update.",
                     "zorlo-update-probe");
    Zorlo::Options options;
    command.add_option("--packaged", options.packaged, "The application's files")
        ->required()
        ->check(CLI::ExistingDirectory);
    command.add_option("--data", options.data, "The data folder")->required()->check(CLI::ExistingDirectory);
    command.add_option("--stop-at", options.stopAt, "Stop the process at this point, for a test to kill it");
    command.add_option("--frames", options.frames, "Give up after this many frames");
    return Zorlo::ProgramMain(command, argc, argv, [&] { return Zorlo::Run(options); });
}
