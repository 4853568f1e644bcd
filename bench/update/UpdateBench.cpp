// An update of one large file beside a bare fetch of the same file with libcurl and its MD5: both from a web
// server on the loopback address into a file on disk. Each iteration runs the two, one after the other. The
// time is the update's, from the update machine's start on a fresh client until it has nothing more to fetch.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <fcntl.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "assets/ABPath.h"
#include "assets/FileNames.h"
#include "assets/proto/PackageVersion.pb.h"
#include "assets/update/XDownload.h"
#include "engine/Loop.h"
#include "engine/base/ProcessWide.h"
#include "engine/base/ScopeExit.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "engine/platform/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/TaskRunner.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/facades/GameEngine.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/log/XLog.h"
#include "framework/core/proto/ParseProto.h"
#include "framework/core/text/HexText.h"
#include "framework/core/utils/Digests.h"
#include "framework/core/utils/Zlib.h"
#include "support/CoreStep.h"
#include "support/ResidentSet.h"
#include "support/Tables.h"
#include "support/TempFolder.h"
#include "support/TestBundles.h"
#include "support/UpdateDriver.h"

namespace Zorlo::Bench {
namespace {

namespace fs = std::filesystem;
using Stopwatch = std::chrono::steady_clock;

constexpr const char* kInstalled = "1.00001.0.0.0.d";
constexpr const char* kRelease = "1.00002.0.0.0.d";
constexpr const char* kShaderBundle = "shaders.asset";
constexpr int64_t kMegabyte = 1 << 20;
/// What the server reads from disk and sends at a time.
constexpr size_t kServerPiece = 64 * 1024;
/// An update that takes longer has failed.
constexpr std::chrono::seconds kPatience{300};
/// Between the client's frames, for the other threads, as the update's tests and probe have it.
constexpr std::chrono::milliseconds kFrameNap{1};

/// Seconds since `start`.
double SecondsSince(Stopwatch::time_point start) {
    return std::chrono::duration<double>(Stopwatch::now() - start).count();
}

/// As a new process: the state that earlier benchmarks or runs left is gone, and their threads are joined.
void FreshProcessState() {
    Engine::TaskRunner::Instance().StopAll();
    ResetProcessWideState();
}

/// The files of one folder over plain HTTP on a loopback port. Each answer is read from disk piece by piece
/// as it is sent, so that the server's memory does not grow with the file's size.
class FolderServer {
public:
    explicit FolderServer(std::string root)
        : m_root(std::move(root)), m_port(m_server.bind_to_any_port("127.0.0.1")) {
        if (m_port <= 0)
            throw std::runtime_error("The benchmark's web server found no port");
        m_server.Get(R"(/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
            Answer(request.matches[1].str(), response);
        });
        m_thread = std::thread([this] {
            m_server.listen_after_bind();
            m_listenEnded = true;
        });
        // A stop before the listening starts would be lost, and the thread would never end.
        while (!m_server.is_running() && !m_listenEnded)
            std::this_thread::yield();
    }
    FolderServer(const FolderServer&) = delete;
    FolderServer& operator=(const FolderServer&) = delete;
    ~FolderServer() {
        m_server.stop();
        m_thread.join();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

private:
    void Answer(const std::string& name, httplib::Response& response) const {
        constexpr int kNotFound = 404;
        const std::string path = m_root + "/" + name;
        std::error_code error;
        const int file = StaysInsideFolder(name) && fs::is_regular_file(path, error)
                             ? open(path.c_str(), O_RDONLY | O_CLOEXEC)
                             : -1;
        const auto size = static_cast<size_t>(fs::file_size(path, error));
        if (file < 0 || error) {
            if (file >= 0)
                close(file);
            response.status = kNotFound;
            return;
        }
        response.set_content_provider(
            size, "application/octet-stream",
            [file, buffer = std::make_shared<std::vector<char>>(kServerPiece)](size_t offset, size_t length,
                                                                               httplib::DataSink& sink) {
                const ssize_t got =
                    pread(file, buffer->data(), std::min(length, buffer->size()), static_cast<off_t>(offset));
                return got > 0 && sink.write(buffer->data(), static_cast<size_t>(got));
            },
            [file](bool) { close(file); });
    }

    const std::string m_root;
    httplib::Server m_server;
    const int m_port;
    std::atomic<bool> m_listenEnded = false;
    std::thread m_thread;
};

/// A data file of the release.
struct DataFile {
    std::string name;
    int64_t length = 0;
    std::string md5;
};

/// The resource server's folder: the releases of the update, each of one data file whose content does not
/// compress. The data files are made once for each size, the first time that one is asked for; the folder is
/// removed at exit.
class ReleaseFolder {
public:
    static ReleaseFolder& Instance() {
        static ReleaseFolder folder;
        return folder;
    }

    const std::string& Root() const { return m_folder.Path(); }

    /// The URL path of the file on the server.
    static std::string PathOf(const std::string& platform, const DataFile& file) {
        return "/res/" + std::string(kRelease) + "/" + platform + "/DataFile/" + file.name;
    }

    const DataFile& File(int64_t megabytes, const std::string& platform) {
        const auto made = m_files.find(megabytes);
        if (made != m_files.end())
            return made->second;
        DataFile file{"noise-" + std::to_string(megabytes) + "MB.bytes", megabytes * kMegabyte, {}};
        const std::string path = m_folder.Path() + PathOf(platform, file);
        fs::create_directories(fs::path(path).parent_path());
        WriteNoise(path, megabytes);
        file.md5 = XUtils::md5file(path);
        return m_files.emplace(megabytes, std::move(file)).first->second;
    }

    /// The version file, and the manifest of a release that adds `file` to the installed manifest.
    void Publish(const std::string& platform, const Config::CfgPackageVersion& installed,
                 const DataFile& file) const {
        Config::CfgPackageVersion manifest = installed;
        manifest.set_ver(kRelease);
        Config::CfgDataFile& row = *manifest.add_datafiletable();
        row.set_dataname(file.name);
        row.set_length(static_cast<int32_t>(file.length));
        row.set_md5(file.md5);
        row.set_instream(true);
        m_folder.Write("res/" + platform + "/version.txt",
                       R"({"version": ")" + std::string(kRelease) +
                           R"(", "forceInstallMaxVersion": "0.00000.0.0.0.d"})");
        m_folder.Write(
            "res/" + std::string(kRelease) + "/" + platform + "/" + std::string(GameConst::SERVER_ASSET_CFG),
            AsText(Zlib::Deflate(SerializeProto(manifest))));
    }

private:
    /// A xorshift sequence, written a megabyte at a time.
    static void WriteNoise(const std::string& path, int64_t megabytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        std::vector<uint64_t> piece(kMegabyte / sizeof(uint64_t));
        uint64_t state = 0x9E3779B97F4A7C15;
        for (int64_t written = 0; written < megabytes; ++written) {
            for (uint64_t& word : piece) {
                state ^= state << 13;
                state ^= state >> 7;
                state ^= state << 17;
                word = state;
            }
            out.write(reinterpret_cast<const char*>(piece.data()), kMegabyte);
        }
        if (!out)
            throw std::runtime_error("Cannot write " + path);
    }

    Testing::TempFolder m_folder;
    std::map<int64_t, DataFile> m_files;
};

// The baseline: the plainest fetch of the file into a file, with libcurl's easy interface, which hashes what
// it writes as it writes it.

struct BareFetch {
    std::FILE* file;
    EVP_MD_CTX* md5;
};

size_t WriteAndHash(char* data, size_t size, size_t count, void* context) {
    auto& fetch = *static_cast<BareFetch*>(context);
    const size_t length = size * count;
    EVP_DigestUpdate(fetch.md5, data, length);
    return std::fwrite(data, 1, length, fetch.file);
}

/// The MD5 of what was written, or empty when the fetch failed.
std::string FetchBare(const std::string& url, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return {};
    const std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> md5(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    EVP_DigestInit_ex(md5.get(), EVP_md5(), nullptr);
    BareFetch fetch{file, md5.get()};
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteAndHash);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &fetch);
    const CURLcode result = curl_easy_perform(easy);
    curl_easy_cleanup(easy);
    const bool closed = std::fclose(file) == 0;
    std::array<uint8_t, 16> digest{};
    EVP_DigestFinal_ex(md5.get(), digest.data(), nullptr);
    return result == CURLE_OK && closed ? ConvertUtils::ToHexString(digest) : std::string();
}

// The measured path: the client's update machine on a fresh installation, as the client runs it.

/// The framework's boot object and the update's settings on a stepped clock, as the update's probe has them.
void StartClient(const std::string& packaged, const std::string& data) {
    Engine::Time::SetClock(std::make_unique<Engine::SteppedClock>());
    Engine::DeviceFacts& device = Engine::Device();
    device.systemMemoryMB = 4096;
    device.packagedFolder = packaged;
    device.persistentDataFolder = data;
    XLog::Init("bench", kAllLogLevels, {Programmer::SYS, Programmer::XDK}, LogSetting::EnableToEngineLogger);
    // No speed limit, and partial downloads of the last 20 minutes are resumed.
    Testing::LoadConfig("CfgSysParamsList: [{Id: 173 ValueInt: 0}, {Id: 174 ValueInt: 20}]");
    ABPath::instance().SetDataPath(data);
    GameConst::Current().IsFullPackage = false;  // As the client's start has it.
    Engine::SceneObject& boot = Engine::SceneObject::Create("Boot");
    XInterface::DoGamePrepare(boot.AddComponent<Testing::CoreStep>());
    XObject::DontDestroyOnLoad(boot);
    XInterface::GameEngine().BecomeReady();
}

/// The installation that the application brings: its shaders, and a manifest that lists only them.
Config::CfgPackageVersion Package(const Testing::TempFolder& packaged, const std::string& resUrl) {
    const Testing::BundleFiles shaders = {
        {std::string(GameConst::ShaderVariantCollectionPath), R"({"variants": [{"shader": "Lit"}]})"}};
    packaged.Write(kShaderBundle, Testing::BundleOf(shaders));
    Config::CfgPackageVersion manifest;
    manifest.set_ver(kInstalled);
    manifest.set_resurl(resUrl);
    Config::CfgAssetBundle& row = *manifest.add_bundletable();
    row.set_bundlename(kShaderBundle);
    for (const auto& [path, content] : shaders)
        row.add_assets(path);
    row.set_instream(true);
    return manifest;
}

/// When the file's download reached each step, in seconds from the machine's start, as seen from the main
/// thread once a frame: its partial file's first bytes, its last bytes, and the installed file.
struct Milestones {
    double firstBytes = 0;
    double allBytes = 0;
    double installed = 0;

    void Look(const std::string& path, int64_t length, double now) {
        std::error_code error;
        if (installed == 0 && fs::exists(path, error))
            installed = now;
        const std::string part = path + std::string(XDownload::kPartSuffix);
        const auto size = static_cast<int64_t>(fs::file_size(part, error));
        if (error)
            return;
        if (firstBytes == 0 && size > 0)
            firstBytes = now;
        if (allBytes == 0 && size == length)
            allBytes = now;
    }
};

struct UpdateRun {
    double seconds = 0;
    Milestones milestones;
    /// The resident set when the machine starts, and its peak until the update has ended.
    double residentMB = 0;
    double peakMB = 0;
    int64_t frames = 0;
    /// Empty when the file was installed.
    std::string fault;
};

UpdateRun RunUpdate(const FolderServer& server, const DataFile& file) {
    const Testing::TempFolder packaged;
    const Testing::TempFolder data;
    UpdateRun run;
    const ScopeExit ended(&FreshProcessState);
    StartClient(packaged.Path(), data.Path());
    const std::string platform = ABPath::instance().runtimePlatformName();
    const Config::CfgPackageVersion installed = Package(packaged, server.Url("/res"));
    packaged.Write(GameConst::LOCAL_ASSET_CFG, AsText(SerializeProto(installed)));
    ReleaseFolder::Instance().Publish(platform, installed, file);

    Testing::UpdateDriver driver({});
    ResetPeakResident();
    run.residentMB = ResidentMB("VmRSS");
    const int64_t firstFrame = Engine::Time::FrameCount();
    const Stopwatch::time_point start = Stopwatch::now();
    driver.Start();
    while (!driver.IsDone() && Stopwatch::now() - start < kPatience) {
        Engine::Loop::Step();
        std::this_thread::sleep_for(kFrameNap);
        run.milestones.Look(data / file.name, file.length, SecondsSince(start));
    }
    run.seconds = SecondsSince(start);
    run.peakMB = ResidentMB("VmHWM");
    run.frames = Engine::Time::FrameCount() - firstFrame;

    const std::vector<std::string>& events = driver.Events();
    std::error_code error;
    if (!driver.IsDone())
        run.fault = "The update did not finish.";
    else if (std::ranges::find(events, "DownloadComplete") == events.end())
        run.fault = "The update did not complete its download.";
    else if (static_cast<int64_t>(fs::file_size(data / file.name, error)) != file.length || error)
        run.fault = "The update did not install the file.";
    return run;
}

/// Each iteration is the bare fetch, then the update, of a file of range(0) megabytes.
void Update(benchmark::State& state) {
    FreshProcessState();
    curl_global_init(CURL_GLOBAL_DEFAULT);
    const int64_t megabytes = state.range(0);
    // The layout's platform is the device's, which the client's start sets up.
    std::string platform;
    {
        const Testing::TempFolder folder;
        StartClient(folder.Path(), folder.Path());
        platform = ABPath::instance().runtimePlatformName();
        FreshProcessState();
    }
    ReleaseFolder& release = ReleaseFolder::Instance();
    const DataFile& file = release.File(megabytes, platform);
    const FolderServer server(release.Root());

    double bareSeconds = 0;
    double updateSeconds = 0;
    double bareResidentMB = 0;
    double bareGrownMB = 0;
    double grownMB = 0;
    double residentMB = 0;
    int64_t frames = 0;
    Milestones phases;  // Summed lengths rather than moments.
    for (auto _ : state) {
        {
            const Testing::TempFolder folder;
            ResetPeakResident();
            const double before = ResidentMB("VmRSS");
            bareResidentMB += before;
            const Stopwatch::time_point start = Stopwatch::now();
            const std::string md5 =
                FetchBare(server.Url(ReleaseFolder::PathOf(platform, file)), folder / file.name);
            bareSeconds += SecondsSince(start);
            bareGrownMB += ResidentMB("VmHWM") - before;
            if (md5 != file.md5) {
                state.SkipWithError("The bare fetch did not get the file.");
                break;
            }
        }
        const UpdateRun run = RunUpdate(server, file);
        if (!run.fault.empty()) {
            state.SkipWithError(run.fault.c_str());
            break;
        }
        state.SetIterationTime(run.seconds);
        updateSeconds += run.seconds;
        residentMB += run.residentMB;
        grownMB += run.peakMB - run.residentMB;
        frames += run.frames;
        // A file that is checked within a frame of its last bytes is never seen whole before it is installed.
        const Milestones& at = run.milestones;
        const double allBytes = at.allBytes > 0 ? at.allBytes : at.installed;
        phases.firstBytes += at.firstBytes;
        phases.allBytes += allBytes - at.firstBytes;
        phases.installed += at.installed - allBytes;
    }
    using Counter = benchmark::Counter;
    state.counters["bare_s"] = Counter(bareSeconds, Counter::kAvgIterations);
    state.counters["ratio"] = bareSeconds > 0 ? updateSeconds / bareSeconds : 0;
    state.counters["bare_MB_at_start"] = Counter(bareResidentMB, Counter::kAvgIterations);
    state.counters["bare_MB_grown"] = Counter(bareGrownMB, Counter::kAvgIterations);
    state.counters["MB_at_start"] = Counter(residentMB, Counter::kAvgIterations);
    state.counters["MB_grown"] = Counter(grownMB, Counter::kAvgIterations);
    state.counters["frames"] = Counter(static_cast<double>(frames), Counter::kAvgIterations);
    // Where the update's time goes: until the first bytes are on disk, receiving, and the checks before the
    // file is installed; what is left of the time comes after.
    state.counters["s_to_first_bytes"] = Counter(phases.firstBytes, Counter::kAvgIterations);
    state.counters["s_receiving"] = Counter(phases.allBytes, Counter::kAvgIterations);
    state.counters["s_checking"] = Counter(phases.installed, Counter::kAvgIterations);
}
BENCHMARK(Update)->ArgName("MB")->Arg(64)->Arg(256)->Iterations(1)->UseManualTime()->Unit(
    benchmark::kMillisecond);

}  // namespace
}  // namespace Zorlo::Bench
