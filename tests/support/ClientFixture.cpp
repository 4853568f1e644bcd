/*
 * Builds a client whose plugged-in subsystems and hot-update layer write down the calls they get
 * instead of doing the work. The constructor installs them before a test boots the client, and
 * they hold references to the fixture's two traces: one for single events, one for what recurs
 * with the frames. A test then drives the start-up in steps, with StepUntil watching the start-up
 * machine for the wanted state. Hotfix reports back to the GameEngine from inside the calls it
 * receives.
 */
#include "support/ClientFixture.h"

#include <filesystem>

#include "engine/Loop.h"
#include "engine/platform/Device.h"
#include "framework/app/GameEngineComponent.h"
#include "framework/app/Subsystems.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/hotfix/HotfixMgr.h"
#include "sdk/DesktopActivity.h"
#include "sdk/DesktopPush.h"

namespace Zorlo::Testing {

namespace {

// Frame calls get a trace of their own because a start-up takes a varying number of frames; mixed
// in, they would make the order of the single events hard to compare.
template <class Subsystem>
class Recorder : public Subsystem {
public:
    Recorder(Trace& steps, Trace& frameSteps) : m_steps(steps), m_frameSteps(frameSteps) {}

protected:
    void Note(std::string step) { m_steps.push_back(std::move(step)); }
    void NoteFrame(std::string step) { m_frameSteps.push_back(std::move(step)); }

private:
    // Both refer to the fixture's own vectors. TakeSteps swaps the contents out and leaves the
    // vector in place, so the reference stays valid.
    Trace& m_steps;
    Trace& m_frameSteps;
};

struct Network final : Recorder<Subsystems::Network> {
    using Recorder::Recorder;
    void OnRun() override { NoteFrame("network"); }
    void OnRunLater() override { NoteFrame("network later"); }
    void CheckRelogin() override { Note("heartbeat"); }
    void ClearOnlyFromEngine() override { Note("close sessions"); }
};

struct Updater final : Recorder<Subsystems::Updater> {
    using Recorder::Recorder;
    void Init() override { Note("start updater"); }
    void OnRun() override { NoteFrame("updater"); }
};

struct WorldMap final : Recorder<Subsystems::WorldMap> {
    using Recorder::Recorder;
    void OnRun() override { NoteFrame("map"); }
    void OnRunLater() override { NoteFrame("map later"); }
};

struct Presentation final : Recorder<Subsystems::Presentation> {
    using Recorder::Recorder;
    void InitInterface() override { Note("init interface"); }
    void InitWindows() override { Note("init windows"); }
    void KillTweens() override { Note("kill tweens"); }
    void ClearWindows() override { Note("clear windows"); }
    Task Capture() override { co_yield Wait::EndOfFrame(); }
};

struct Platform final : Recorder<Subsystems::Platform> {
    using Recorder::Recorder;
    void AttachServices(Engine::SceneObject&) override { Note("attach services"); }
    bool Owns(const Engine::SceneObject& root) const override { return root.Name() == "push service"; }
    // Read at the time of the call, so a test can change the device's language after the set-up.
    std::string GetSystemLanguage() override { return Engine::Device().systemLanguage; }
    void CleanNotification() override { Note("clean notifications"); }
    void LogoutAnalytics() override { Note("analytics logout"); }
    void FlushAnalytics() override { Note("analytics flush"); }
    void LeaveVoiceChat() override { Note("leave voice chat"); }
    void ExitGame() override { Note("exit"); }
    void RestartApp() override { Note("restart"); }
};

/// Records the calls into the hot-update layer, and answers at once as that layer would.
class Hotfix final : public IHotfixImpl {
public:
    explicit Hotfix(Trace& steps) : m_steps(steps) {}

    void LoadHotFixAssembly() override {
        // Noted before the reply, because whatever the reply sets off may write to the same trace
        // and has to come after it.
        m_steps.push_back("load hotfix");
        XInterface::GameEngine().DidLoadHotfixDllReady();
    }

    std::any Invoke(std::string_view type, std::string_view method, const std::any&, HotArgs args) override {
        // The pointer form of any_cast gives null for another type instead of throwing. Only a
        // leading bool shows in the step: type T, method M and true give "T.M(true)", while a
        // number or no argument gives "T.M()".
        const bool* flag = args.empty() ? nullptr : std::any_cast<bool>(&args[0]);
        const char* argumentText = !flag ? "" : *flag ? "true" : "false";
        m_steps.push_back(std::string(type) + "." + std::string(method) + "(" + argumentText + ")");
        if (method == "EnterGame")
            XInterface::GameEngine().DidHotfixDataComplete();
        return {};
    }

    void Destroy() override { m_steps.push_back("drop hotfix"); }
    std::any CreateInstance(std::string_view, HotArgs) override { return {}; }
    std::shared_ptr<void> CreateInstance(std::string_view, const HotType&) override { return nullptr; }
    std::shared_ptr<void> Cast(const std::any&, const std::type_info&) const override { return nullptr; }

private:
    Trace& m_steps;
};

}  // namespace

ClientTest::ClientTest() {
    // A newly made DeviceFacts still names the default folder, while the base constructor has
    // already pointed Engine::Device() at m_packaged, the target of this copy.
    std::filesystem::copy(Engine::DeviceFacts().packagedFolder, m_packaged.Path());
    Subsystems::Installed() = {
        .network = std::make_unique<Network>(m_steps, m_frameSteps),
        .updater = std::make_unique<Updater>(m_steps, m_frameSteps),
        .presentation = std::make_unique<Presentation>(m_steps, m_frameSteps),
        .worldMap = std::make_unique<WorldMap>(m_steps, m_frameSteps),
        .platform = std::make_unique<Platform>(m_steps, m_frameSteps),
    };
    HotfixMgr::SetImplFactory(
        [this]() -> std::unique_ptr<IHotfixImpl> { return std::make_unique<Hotfix>(m_steps); });
    // The phone's side of the login and the push service, as the desktop client has them.
    Activity::SetCurrent(std::make_shared<DesktopActivity>());
    PushService::SetCurrent(std::make_shared<DesktopPush>());
}

// In the destructor's body the traces and temporary folders still exist, so recorders can go on
// noting steps while the loop shuts down.
ClientTest::~ClientTest() { Engine::Loop::Shutdown(); }

// Steps before it looks, so a state that is already running still costs one frame. A state first
// seen running after the third step returns 3.
int ClientTest::StepUntil(XEState state) {
    constexpr int kMostFrames = 100;
    for (int frames = 1; frames <= kMostFrames; ++frames) {
        StepFrames();
        const auto* current = XInterface::GameEngine().StartupMachine().GetRightState();
        if (current && current->Id == state && current->StatePhase == StateStage::Running)
            return frames;
    }
    // This failure does not end the test: the caller goes on with 100 as the result.
    ADD_FAILURE() << "The start-up is in " << EnumName(XInterface::GameEngine().CurrentState()) << ", not in "
                  << EnumName(state);
    return kMostFrames;
}

void ClientTest::BootAndLogIn() {
    GameEngineComponent::Boot();
    LogIn();
    // Drops the steps of boot and login, so the test's first trace starts after them. m_frameSteps
    // keeps its entries.
    TakeSteps();
}

void ClientTest::LogIn() {
    StepUntil(XEState::PrepareLogin);
    XInterface::SetIsLogin(true);
    StepUntil(XEState::LoginSuccAndGameRunning);
}

}  // namespace Zorlo::Testing
