// A client that is killed in the middle of an update finds a whole installation at its next start, and
// finishes the update from where it was.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "assets/update/Release.h"
#include "assets/update/UpdateFixture.h"
#include "engine/base/Files.h"
#include "engine/platform/Device.h"
#include "support/RunProgram.h"

namespace Zorlo {
namespace {

using testing::HasSubstr;
namespace fs = std::filesystem;

constexpr size_t kFileSize = 6000;
const std::vector<std::string> kFiles = {"units.bytes", "a.bytes", "b.bytes",
                                         "c.asset",     "d.asset", "e.asset"};

std::string Content(const std::string& name, char release) {
    std::string content(kFileSize, ' ');
    for (size_t i = 0; i < kFileSize; ++i)
        content[i] =
            static_cast<char>('!' + (static_cast<size_t>(name[0] + release) * 13 + i * 7 + i / 26) % 90);
    return content;
}

/// The probe, its output going to a file. Started to stop at a point, it stops itself there, and is then
/// killed.
class Probe {
public:
    Probe(const std::vector<std::string>& arguments, const std::string& output) {
        std::vector<std::string> command{Engine::DeviceFacts().dataFolder + "/bin/zorlo-update-probe"};
        command.insert(command.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : command)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t redirections;
        posix_spawn_file_actions_init(&redirections);
        posix_spawn_file_actions_addopen(&redirections, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT,
                                         0644);
        const int error = posix_spawn(&m_pid, argv[0], &redirections, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&redirections);
        if (error != 0)
            throw std::system_error(error, std::generic_category(), argv[0]);
    }
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

    /// False when it ended instead, or did neither within a minute.
    bool WaitUntilStopped() {
        for (int waits = 0; waits < 60'000; ++waits) {
            int status = 0;
            const pid_t changed = waitpid(m_pid, &status, WUNTRACED | WNOHANG);
            if (changed == m_pid && WIFSTOPPED(status))
                return true;
            if (changed == m_pid) {
                m_pid = 0;  // It has ended.
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    /// Its exit code, or -1 when a signal ended it.
    int WaitUntilEnded() {
        int status = 0;
        const pid_t ended = waitpid(m_pid, &status, 0);
        m_pid = 0;
        return ended > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    ~Probe() {
        if (m_pid == 0)
            return;
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }

private:
    pid_t m_pid = 0;
};

/// The probe sees a file halfway on a thread of its own, which a loaded machine may run only once the file
/// is whole and installed. So, while armed, the server holds each file at its middle until the probe has said
/// that it saw it there, and holds the file that the probe is to stop at until it is killed.
class MidwayGate {
public:
    /// Where a file is held: no less than the partial size that the probe calls halfway, 2048 bytes, and
    /// short of the whole.
    static constexpr size_t kHeldAt = 2048;

    /// For the probe that writes to this output file, and is to stop at this point.
    void Arm(std::string output, const std::string& stopAt) {
        const std::lock_guard lock(m_mutex);
        m_output = std::move(output);
        m_stopAt = stopAt;
        m_armed = true;
    }

    /// Lets every held file go on, and holds nothing more.
    void Open() {
        {
            const std::lock_guard lock(m_mutex);
            m_armed = false;
        }
        m_opened.notify_all();
    }

    /// On the server's threads, before a piece of the file goes out from this offset.
    void Pass(const std::string& name, size_t offset) {
        if (offset < kHeldAt)
            return;
        const std::string point = "midway " + name;
        const auto seen = [&] {
            std::ifstream file(m_output, std::ios::binary);
            const std::string output{std::istreambuf_iterator<char>(file), {}};
            return point != m_stopAt && output.find("point: " + point + "\n") != std::string::npos;
        };
        // A probe that never says it goes on after a while, and its test says what it missed.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::unique_lock lock(m_mutex);
        while (m_armed && !seen() && std::chrono::steady_clock::now() < giveUp)
            m_opened.wait_for(lock, std::chrono::milliseconds(1));
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_opened;
    std::string m_output;
    std::string m_stopAt;
    bool m_armed = false;
};

class UpdateCrashThreadTest : public Testing::UpdateFixture {
protected:
    UpdateCrashThreadTest() {
        m_manifest.set_ver("1.00001.0.0.0.d");
        m_manifest.set_resurl(m_server.Url("/res"));
        Save(m_packaged, "local_versions.bytes", m_manifest);

        // An earlier update installed the file that this one replaces.
        m_earlier = m_manifest;
        m_earlier.set_ver("1.00001.5.0.0.d");
        Config::CfgDataFile& row = *m_earlier.add_datafiletable();
        row.set_dataname("units.bytes");
        row.set_length(static_cast<int32_t>(kFileSize));
        row.set_md5(XUtils::md5(Content("units.bytes", 1)));
        row.set_indata(true);

        m_release.manifest.set_resurl(m_server.Url("/res"));
        *m_release.manifest.add_bundletable() = m_manifest.bundletable(0);
        for (const std::string& name : kFiles) {
            if (name.ends_with(".asset"))
                m_release.AddBundle(name, Content(name, 2), true);
            else
                m_release.AddDataFile(name, Content(name, 2), true);
        }
        // Slow enough that a probe can be caught between files, and held halfway through each.
        m_release.Serve(
            m_server, ABPath::instance().runtimePlatformName(), 1024, std::chrono::milliseconds(2),
            [gate = m_gate](const std::string& name, size_t offset) { gate->Pass(name, offset); });
        m_server.Start();
    }

    ~UpdateCrashThreadTest() override { m_gate->Open(); }

    /// Runs the probe on the data folder with its output to this file, the server holding each file
    /// halfway for it, until it ends, or stops at the point given.
    Probe StartProbe(const Testing::TempFolder& data, const std::string& output,
                     const std::string& stopAt = {}) {
        m_gate->Arm(output, stopAt);
        std::vector<std::string> arguments{"--packaged", m_packaged.Path(), "--data", data.Path()};
        if (!stopAt.empty())
            arguments.insert(arguments.end(), {"--stop-at", stopAt});
        return Probe(arguments, output);
    }

    /// A data folder as the earlier update left it.
    std::unique_ptr<Testing::TempFolder> EarlierData() const {
        auto data = std::make_unique<Testing::TempFolder>();
        Save(*data, "local_versions.bytes", m_earlier);
        data->Write("units.bytes", Content("units.bytes", 1));
        return data;
    }

    Testing::ProgramResult RunToTheEnd(const Testing::TempFolder& data) const {
        return Testing::RunProgram("zorlo-update-probe",
                                   {"--packaged", m_packaged.Path(), "--data", data.Path()});
    }

    /// Every installed file is the earlier one or the new one, every partial one a beginning of the new one,
    /// and the manifests read. Answers the partial files' lengths.
    std::map<std::string, size_t> ExpectWhole(const Testing::TempFolder& data) const {
        std::map<std::string, size_t> partial;
        for (const std::string& name : kFiles) {
            SCOPED_TRACE(name);
            const std::string newer = Content(name, 2);
            if (fs::exists(data / name)) {
                const std::string installed = data.Read(name);
                EXPECT_TRUE(installed == newer || (name == "units.bytes" && installed == Content(name, 1)));
            } else {
                EXPECT_NE(name, "units.bytes") << "The earlier file is kept until the new one replaces it";
            }
            if (fs::exists(data / (name + ".part"))) {
                const std::string part = data.Read(name + ".part");
                EXPECT_TRUE(newer.starts_with(part));
                partial[name] = part.size();
            }
        }
        for (const char* manifest : {"local_versions.bytes", "server_versions.bytes"}) {
            if (fs::exists(data / manifest)) {
                EXPECT_NO_THROW(ParseProto<Config::CfgPackageVersion>(Files::Read(data / manifest)))
                    << manifest;
            }
        }
        return partial;
    }

    void ExpectUpdated(const Testing::TempFolder& data) const {
        for (const std::string& name : kFiles)
            EXPECT_EQ(data.Read(name), Content(name, 2)) << name;
        EXPECT_EQ(ParseProto<Config::CfgPackageVersion>(Files::Read(data / "local_versions.bytes")).ver(),
                  m_release.Version());
    }

    std::string FileAt(const std::string& name) const {
        return m_release.PathOf(ABPath::instance().runtimePlatformName(), name);
    }

    Config::CfgPackageVersion m_earlier;
    Testing::Release m_release{"1.00002.0.0.0.d"};
    /// Shared with the server's threads, which outlive the test's own members.
    std::shared_ptr<MidwayGate> m_gate = std::make_shared<MidwayGate>();
};

TEST_F(UpdateCrashThreadTest, AKilledUpdateLeavesWholeFilesAndResumesWhereItWas) {
    // After the manifests, halfway through files, between files, while manifests are written, and around the
    // reload.
    const std::vector<std::string> points = {
        "stored server_versions.bytes",
        "ShowUpdateUI",
        "begun units.bytes",
        "midway units.bytes",
        "midway a.bytes",
        "installed units.bytes",
        "recording 1",
        "recorded 1",
        "midway c.asset",
        "recording 2",
        "installed d.asset",
        "recorded 3",
        "begun e.asset",
        "midway e.asset",
        "recording 4",
        "recorded 5",
        "recording 6",
        "DownloadComplete",
        "recording 7",
        "logout ReloadGame",
    };
    {
        const auto data = EarlierData();
        const Testing::TempFolder output;
        ASSERT_EQ(StartProbe(*data, output / "out").WaitUntilEnded(), 0);
        m_gate->Open();
        for (const std::string& point : points)
            EXPECT_THAT(output.Read("out"), HasSubstr("point: " + point + "\n"));
        ExpectUpdated(*data);
    }

    for (const std::string& point : points) {
        SCOPED_TRACE(point);
        const auto data = EarlierData();
        const Testing::TempFolder output;
        {
            Probe probe = StartProbe(*data, output / "out", point);
            ASSERT_TRUE(probe.WaitUntilStopped());
        }
        m_gate->Open();
        EXPECT_TRUE(output.Read("out").ends_with("point: " + point + "\n")) << output.Read("out");
        const std::map<std::string, size_t> partial = ExpectWhole(*data);
        if (point.starts_with("midway ")) {
            // Killed halfway through the file, which has to be resumed.
            const auto part = partial.find(point.substr(std::string_view("midway ").size()));
            ASSERT_NE(part, partial.end());
            EXPECT_GE(part->second, MidwayGate::kHeldAt);
            EXPECT_LT(part->second, kFileSize);
        }
        std::set<std::string> installed;
        for (const std::string& name : kFiles) {
            if (fs::exists(*data / name) && data->Read(name) == Content(name, 2))
                installed.insert(name);
        }

        const size_t before = m_server.Requests().size();
        const Testing::ProgramResult next = RunToTheEnd(*data);
        ASSERT_EQ(next.exitCode, 0) << next.errors;
        ExpectUpdated(*data);
        const std::vector<Testing::LoopbackServer::Seen> seen = m_server.Requests();
        for (const std::string& name : kFiles) {
            SCOPED_TRACE(name);
            const auto asked =
                std::ranges::find(seen.begin() + static_cast<std::ptrdiff_t>(before), seen.end(),
                                  FileAt(name), &Testing::LoopbackServer::Seen::path);
            if (installed.contains(name) || (partial.contains(name) && partial.at(name) == kFileSize)) {
                EXPECT_EQ(asked, seen.end()) << "A whole file needs no request";
            } else if (partial.contains(name)) {
                ASSERT_NE(asked, seen.end());
                EXPECT_EQ(asked->range, "bytes=" + std::to_string(partial.at(name)) + "-");
            }
        }
    }
}

}  // namespace
}  // namespace Zorlo
