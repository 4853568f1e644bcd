#include "support/ClientFixture.h"

#include <filesystem>

#include "engine/Loop.h"
#include "engine/platform/Device.h"
#include "framework/app/GameEngineComponent.h"
#include "framework/app/Subsystems.h"
#include "framework/core/facades/XInterface.h"

namespace Zorlo::Testing {

namespace {

template <class Subsystem>
class Recorder : public Subsystem {
public:
    Recorder(Trace& steps, Trace& frameSteps) : m_steps(steps), m_frameSteps(frameSteps) {}

protected:
    void Note(std::string step) { m_steps.push_back(std::move(step)); }
    void NoteFrame(std::string step) { m_frameSteps.push_back(std::move(step)); }

private:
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
    void AttachServices() override { Note("attach services"); }
    bool Owns(const Engine::SceneObject& root) const override { return root.Name() == "push service"; }
    std::string GetSystemLanguage() override { return Engine::Device().systemLanguage; }
    void CleanNotification() override { Note("clean notifications"); }
    void LogoutAnalytics() override { Note("analytics logout"); }
    void FlushAnalytics() override { Note("analytics flush"); }
    void LeaveVoiceChat() override { Note("leave voice chat"); }
    void ExitGame() override { Note("exit"); }
    void RestartApp() override { Note("restart"); }
};

struct Hotfix final : Recorder<Subsystems::Hotfix> {
    using Recorder::Recorder;
    void ClearOnlyFromEngine() override { Note("drop hotfix"); }

    void LoadHotFixAssembly() override {
        Note("load hotfix");
        XInterface::GameEngine().DidLoadHotfixDllReady();
    }

    void Invoke(std::string_view type, std::string_view method, std::optional<bool> argument) override {
        const char* argumentText = !argument ? "" : *argument ? "true" : "false";
        Note(std::string(type) + "." + std::string(method) + "(" + argumentText + ")");
        if (method == "EnterGame")
            XInterface::GameEngine().DidHotfixDataComplete();
    }
};

}  // namespace

ClientTest::ClientTest() {
    std::filesystem::copy(Engine::DeviceFacts().packagedFolder, m_packaged.Path());
    Subsystems::Installed() = {
        .network = std::make_unique<Network>(m_steps, m_frameSteps),
        .updater = std::make_unique<Updater>(m_steps, m_frameSteps),
        .presentation = std::make_unique<Presentation>(m_steps, m_frameSteps),
        .worldMap = std::make_unique<WorldMap>(m_steps, m_frameSteps),
        .platform = std::make_unique<Platform>(m_steps, m_frameSteps),
        .hotfix = std::make_unique<Hotfix>(m_steps, m_frameSteps),
    };
}

ClientTest::~ClientTest() { Engine::Loop::Shutdown(); }

int ClientTest::StepUntil(XEState state) {
    constexpr int kMostFrames = 100;
    for (int frames = 1; frames <= kMostFrames; ++frames) {
        StepFrames();
        const auto* current = XInterface::GameEngine().StartupMachine().GetRightState();
        if (current && current->Id == state && current->StatePhase == StateStage::Running)
            return frames;
    }
    ADD_FAILURE() << "The start-up is in " << EnumName(XInterface::GameEngine().CurrentState()) << ", not in "
                  << EnumName(state);
    return kMostFrames;
}

void ClientTest::BootAndLogIn() {
    GameEngineComponent::Boot();
    LogIn();
    TakeSteps();
}

void ClientTest::LogIn() {
    StepUntil(XEState::PrepareLogin);
    XInterface::SetIsLogin(true);
    StepUntil(XEState::LoginSuccAndGameRunning);
}

}  // namespace Zorlo::Testing
