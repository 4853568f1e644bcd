/*
 * Carries the client from its options to its result: RunClient arms the signals and runs one
 * RunningClient, whose constructor fills process-wide objects (clock, device facts, settings,
 * subsystems, battle hooks) and then boots the engine. Frames are stepped as long as
 * WantsAnotherFrame agrees; after that come the screenshot and the report, either of the start-up
 * state or of the battles. The report reads engine state, so it has to be made while the client
 * object still lives. A requested restart happens only after that object is gone.
 */
#include "framework/app/Client.h"

#include <fmt/core.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "battle/flow/server/BattleCommand.h"
#include "engine/Loop.h"
#include "engine/base/Files.h"
#include "engine/graphics/PngWriter.h"
#include "engine/graphics/ScreenCapture.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Time.h"
#include "engine/sdl/SdlBackEnd.h"
#include "framework/app/ClientHotfix.h"
#include "framework/app/ClientNetwork.h"
#include "framework/app/ClientOptions.h"
#include "framework/app/ClientPlatform.h"
#include "framework/app/ClientPresentation.h"
#include "framework/app/ClientUpdater.h"
#include "framework/app/ClientWorldMap.h"
#include "framework/app/GameEngineComponent.h"
#include "framework/core/facades/GameEngine.h"
#include "framework/core/facades/XInterface.h"
#include "worldmap/MapCommand.h"

namespace Zorlo {

namespace fs = std::filesystem;

namespace {

// Set in the signal handler and read by WantsAnotherFrame between frames, so an interrupt lets the
// running frame finish.
std::atomic<bool> g_isInterrupted = false;

/// The first signal quits in good order; a second one ends the process at once.
void QuitOnInterrupt() {
    for (const int number : {SIGINT, SIGTERM}) {
        std::signal(number, [](int received) {
            g_isInterrupted = true;
            // Restores the default for the received signal only: a second SIGINT kills the
            // process, but a SIGTERM after one SIGINT still goes through the handler.
            std::signal(received, SIG_DFL);
        });
    }
}

fs::path DefaultHome() {
    // An empty variable counts as unset, since joining an empty path would give the relative
    // folder "zorlo". With this one empty and HOME=/home/me, the result is
    // /home/me/.local/share/zorlo.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome != '\0')
        return fs::path(dataHome) / "zorlo";
    if (const char* userHome = std::getenv("HOME"); userHome && *userHome != '\0')
        return fs::path(userHome) / ".local/share/zorlo";
    throw std::runtime_error("neither XDG_DATA_HOME nor HOME is set: name a folder with --home");
}

// A newer installation wipes the data folder, so that is one of the client's own making, and the preferences
// lie outside it.
void SetUpHome(const fs::path& home) {
    // Made absolute so that a later change of working directory does not move it. A home of "run"
    // given in /tmp yields /tmp/run/data, with the preferences at /tmp/run/preferences.json.
    const fs::path data = fs::absolute(home) / "data";
    std::error_code error;
    // The error code is tested, not the returned bool, which is also false when the folder already
    // exists.
    if (fs::create_directories(data, error); error)
        throw std::system_error(error, data.string());
    Engine::Device().persistentDataFolder = data;
    Engine::Preferences::Open(data.parent_path() / "preferences.json");
}

void SetUpEngine(const ClientOptions& options) {
    // Only a headless run without the real clock gets the stepped one. A frame rate of 50 makes
    // each step 20 ms; with no rate the clock keeps its own step.
    if (options.headless && !options.realtime) {
        auto clock = std::make_unique<Engine::SteppedClock>();
        if (options.frameRate)
            clock->SetStep(Engine::Clock::Duration(std::chrono::seconds(1)) / *options.frameRate);
        Engine::Time::SetClock(std::move(clock));
    }

    Engine::DeviceFacts& device = Engine::Device();
    device.isShortOfMemory = options.lowMemory;
    if (!options.content.empty())
        device.packagedFolder = options.content;
    // Checked before the canonical call below, which throws its own error on a missing path; here
    // the message names the folder plainly.
    if (!fs::is_directory(device.packagedFolder))
        throw std::runtime_error(device.packagedFolder + ": no such folder");
    device.packagedFolder = fs::canonical(device.packagedFolder);
    if (options.memoryMB) {
        device.systemMemoryMB = *options.memoryMB;
        device.memoryInfoFile.clear();
    }

    SetUpHome(options.home.empty() ? DefaultHome() : fs::path(options.home));
    // Replaces the whole settings object, so the language must be written after it or it would be
    // overwritten.
    GameConst::Current() = options.settings;
    GameConst::Current().commandLineLanguage = options.language;
}

/// The window, or none where no picture can be drawn at all; a screenshot then cannot be taken. Closing it
/// quits as the player's quit does.
std::unique_ptr<Engine::Sdl::SdlBackEnd> OpenWindow(const ClientOptions& options) {
    try {
        return std::make_unique<Engine::Sdl::SdlBackEnd>(
            Engine::Sdl::BackEndOptions{.headless = options.headless, .mute = options.mute, .onClose = [] {
                                            XInterface::QuitApplication();
                                        }});
    } catch (const std::exception& error) {
        // With a screenshot requested, the failure ends the run. Otherwise it becomes a warning
        // and a null window, which StepFrame accepts.
        if (!options.screenshot.empty())
            throw;
        Engine::Log::Write(Engine::LogKind::Warning,
                           std::string("The client draws nothing: ") + error.what());
        return nullptr;
    }
}

/// Replaces the file with the last drawn frame.
void SaveScreenshot(const std::string& path) {
    const Engine::ScreenSize screen = Engine::Screen();
    const Bytes pixels = Engine::ReadScreenPixels(0, 0, screen.width, screen.height);
    Files::Replace(path, Engine::WritePng(screen.width, screen.height, pixels));
    fmt::print("screenshot: {}\n", path);
}

bool WantsAnotherFrame(const ClientOptions& options) {
    // The limit is tested before a frame, so a limit of 0 steps none. A failed start-up ends the
    // loop only when battles were given; without them the frames go on until another condition
    // stops them.
    const bool hasFramesLeft = !options.frames || Engine::Time::FrameCount() < *options.frames;
    // A battle that cannot be shown waits for nothing.
    const bool hasBattleFailed =
        !ServerBuild::BattleCommand::Current().Fault().empty() ||
        (!options.battle.startFiles.empty() && XInterface::GameEngine().HasFailedToStart());
    return hasFramesLeft && !hasBattleFailed && !g_isInterrupted && !Engine::Loop::IsQuitRequested();
}

bool PrintWhereItStood() {
    const GameEngine& engine = XInterface::GameEngine();
    fmt::print("{} frames in {} ms; start-up state: {}\n", Engine::Time::FrameCount(), engine.PastMS(),
               EnumName(engine.CurrentState()));
    return !engine.HasFailedToStart();
}

/// The line of every battle has been printed, or this throws with why one could not be.
bool EndBattleCommand() {
    ServerBuild::BattleCommand& command = ServerBuild::BattleCommand::Current();
    const std::string& startFile = command.StartFile();
    // A fault recorded earlier keeps its own message. Only a run that ended with neither a finish
    // nor a fault gets one here, and the throw below then always has a reason to report.
    if (!command.HasFinished() && command.Fault().empty())
        command.Fail(XInterface::GameEngine().HasFailedToStart()
                         ? startFile + ": the client failed to start"
                         : startFile + ": the client stopped before the battle ended");
    if (!command.HasFinished())
        throw std::runtime_error(command.Fault());
    return true;
}

}  // namespace

RunningClient::RunningClient(const ClientOptions& options) : m_shutDown(&Engine::Loop::Shutdown) {
    Engine::Sdl::SdlBackEnd::SizeSoftwareRasteriser();
    SetUpEngine(options);
    ServerBuild::BattleCommandOptions battle = options.battle;
    // Set on a copy, because the options are const: whether battles play themselves follows from
    // headless alone, whatever the caller stored there.
    battle.playsItself = options.headless;
    ServerBuild::BattleCommand::Current().SetUp(std::move(battle));
    MapCommand::Current().startsOnMap = options.map;
    // The subsystems, platform and hot-update hooks and the window are all put in place before
    // Boot, the last step. Creating the network also fills the battles' send and close hooks.
    Subsystems::Installed().network = std::make_unique<ClientNetwork>();
    Subsystems::Installed().updater = std::make_unique<ClientUpdater>();
    Subsystems::Installed().presentation = std::make_unique<ClientPresentation>();
    Subsystems::Installed().worldMap = std::make_unique<ClientWorldMap>();
    ClientPlatform::Install();
    ClientHotfix::Install();
    m_window = OpenWindow(options);
    GameEngineComponent::Boot();
}

// The window goes before the engine shuts down, which takes the engine's state with it.
RunningClient::~RunningClient() { m_window.reset(); }

bool RunningClient::IsReady() const { return XInterface::GameEngine().IsEngineReady(); }

void RunningClient::StepFrame() {
    // Without a window the engine still steps, so start-up and battles advance unseen.
    if (m_window)
        m_window->BeginFrame();
    Engine::Loop::Step();
    if (m_window)
        m_window->Present();
}

namespace {

bool RunClientOnce(const ClientOptions& options) {
    // Lives until this function returns. Both reports below are evaluated before its destructor
    // runs, and so is the screenshot, which needs the window's last frame.
    RunningClient client(options);
    if (!client.IsReady())
        return false;
    while (WantsAnotherFrame(options)) {
        client.StepFrame();
        if (options.afterEachFrame)
            options.afterEachFrame();
        // Comes after the frame and the caller's callback, ahead of the next WantsAnotherFrame,
        // which reads the battle command's fault.
        ServerBuild::BattleCommand::Current().CheckStillShown();
    }
    Engine::Loop::Quit();
    if (!options.screenshot.empty())
        SaveScreenshot(options.screenshot);
    if (options.battle.startFiles.empty())
        return PrintWhereItStood();
    return EndBattleCommand();
}

}  // namespace

bool RunClient(const ClientOptions& options) {
    // Armed before the client is built, so an interrupt during boot leaves the loop without a
    // frame and still shuts down in order.
    QuitOnInterrupt();
    // An exception from here skips the restart below and goes to the caller.
    const bool hasSucceeded = RunClientOnce(options);
    // The client has shut down in good order by now, whatever the new process finds.
    ClientRestart::ReplaceProcessIfRequested();
    return hasSucceeded;
}

}  // namespace Zorlo
