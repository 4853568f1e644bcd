/*
 * Runs the client's updater under test control and keeps a list of what it reports. Construction
 * installs the updater, a component that steps it, the logout steps and handlers for five update
 * events. Start reads the assets and then starts the machine, which reports back through those
 * events; each is noted, and two are answered through DownloadMgr. A logout goes through Relaunch,
 * which notes the reason, tears down and re-enters the same start function. Destruction takes the
 * handlers and the logout steps out again, since both point at the driver.
 */
#include "support/UpdateDriver.h"

#include "assets/ABMgr.h"
#include "assets/update/DownloadMgr.h"
#include "framework/app/ClientUpdater.h"
#include "framework/core/events/Unbox.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/modules/XLogoutCtrl.h"
#include "net/CmdFace.h"

namespace Zorlo::Testing {

namespace {

class UpdaterStep final : public XBehaviour {
    void OnUpdate() override { Tell(&Subsystems::Updater::OnRun); }
};

void StartAssetsAndMachine() {
    // The machine is told to start from the callback, so it cannot run ahead of the manifests. If
    // they fail to load, it is not started and nothing is noted here.
    ABMgr::instance().DoInit([](bool succeeded) {
        if (succeeded)
            Tell(&Subsystems::Updater::Init);
    });
}

/// The start-up's share of a logout: the modules go, and the manifests are read anew before the machine
/// starts again.
class Relaunch final : public ILogoutSteps {
public:
    explicit Relaunch(std::function<void(LogoutReason)> onLogout) : m_onLogout(std::move(onLogout)) {}

    Task CaptureScreen() override { co_yield Wait::EndOfFrame(); }

    void TearDown() override {
        // The reason is noted first, so that it stands in the list ahead of anything the teardown
        // itself raises.
        m_onLogout(XInterface::logoutReason());
        XInterface::LogoutModulesOnlyFromEngine();
        ABMgr::instance().ClearOnlyFromEngine();
    }

    void Restart() override { StartAssetsAndMachine(); }
    void Quit() override {}

private:
    std::function<void(LogoutReason)> m_onLogout;
};

}  // namespace

UpdateDriver::UpdateDriver(Answers answers) : answers(answers) {
    Subsystems::Installed().updater = std::make_unique<ClientUpdater>();
    XInterface::AddComponent<UpdaterStep>();
    XInterface::LogoutCtrl().SetSteps(
        std::make_unique<Relaunch>([this](LogoutReason reason) { Note("logout " + EnumName(reason)); }));
    CmdFace::RegisterEvent(ColdEventId::ShowUpdateUI, Bind<&UpdateDriver::OnShowUpdateUI>(*this));
    CmdFace::RegisterEvent(ColdEventId::NoNeedToDownload, Bind<&UpdateDriver::OnNoNeedToDownload>(*this));
    CmdFace::RegisterEvent(ColdEventId::SetVersionText, Bind<&UpdateDriver::OnSetVersionText>(*this));
    CmdFace::RegisterEvent(ColdEventId::DownloadComplete, Bind<&UpdateDriver::OnDownloadComplete>(*this));
    CmdFace::RegisterEvent(ColdEventId::DownloadFail, Bind<&UpdateDriver::OnDownloadFail>(*this));
}

UpdateDriver::~UpdateDriver() {
    CmdFace::UnregisterEvent(ColdEventId::ShowUpdateUI, Bind<&UpdateDriver::OnShowUpdateUI>(*this));
    CmdFace::UnregisterEvent(ColdEventId::NoNeedToDownload, Bind<&UpdateDriver::OnNoNeedToDownload>(*this));
    CmdFace::UnregisterEvent(ColdEventId::SetVersionText, Bind<&UpdateDriver::OnSetVersionText>(*this));
    CmdFace::UnregisterEvent(ColdEventId::DownloadComplete, Bind<&UpdateDriver::OnDownloadComplete>(*this));
    CmdFace::UnregisterEvent(ColdEventId::DownloadFail, Bind<&UpdateDriver::OnDownloadFail>(*this));
    XInterface::LogoutCtrl().SetSteps(nullptr);
}

void UpdateDriver::Start() { StartAssetsAndMachine(); }

bool UpdateDriver::IsDone() const {
    // The flag stays set once the event has come, while the second package is asked about at each
    // call, so the answer can turn false again during such a download.
    return m_hasNoNeed && !DownloadMgr::instance().IsDownloadingSecondPackage();
}

void UpdateDriver::Note(std::string event) {
    m_events.push_back(std::move(event));
    // The listener gets a reference into the list, which already holds the event. The reference
    // lasts only until another event is noted, as the list may then move its strings.
    if (onEvent)
        onEvent(m_events.back());
}

void UpdateDriver::OnShowUpdateUI(const EventPtr&) {
    Note("ShowUpdateUI");
    // Noted before it is answered, so that whatever the answer sets off is listed after it. The
    // answer is read at this moment, so a test may change it between events.
    DownloadMgr::instance().SetHotfixButtonState(answers.accept);
}

void UpdateDriver::OnNoNeedToDownload(const EventPtr&) {
    Note("NoNeedToDownload");
    m_hasNoNeed = true;
}

void UpdateDriver::OnSetVersionText(const EventPtr& args) {
    Note("SetVersionText " + Unbox<std::string>(args->data()) + " " + Unbox<std::string>(args->param1()));
}

void UpdateDriver::OnDownloadComplete(const EventPtr&) { Note("DownloadComplete"); }

void UpdateDriver::OnDownloadFail(const EventPtr&) {
    Note("DownloadFail");
    DownloadMgr::instance().SetHotfixButtonState(answers.retry);
}

}  // namespace Zorlo::Testing
