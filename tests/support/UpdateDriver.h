/// The update machine as the client runs it, for the updater's tests and its probe: the client's updater is
/// installed and stepped every frame, a logout tears the modules down and starts the asset manager and the
/// machine again as the start-up would, and the update window's events are answered and noted.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/core/events/IEvent.h"

namespace Zorlo::Testing {

class UpdateDriver {
public:
    struct Answers {
        /// To ShowUpdateUI.
        bool accept = true;
        /// To DownloadFail: true tries again at once.
        bool retry = false;
    };

    /// Needs the framework's boot object.
    explicit UpdateDriver(Answers answers);
    UpdateDriver(const UpdateDriver&) = delete;
    UpdateDriver& operator=(const UpdateDriver&) = delete;
    ~UpdateDriver();

    /// Reads the manifests, then starts the machine.
    void Start();

    /// "ShowUpdateUI", "DownloadComplete", "DownloadFail", "NoNeedToDownload", "SetVersionText TEXT LABEL"
    /// and "logout REASON", in order.
    const std::vector<std::string>& Events() const { return m_events; }
    /// Whether NoNeedToDownload has come since the start, and no second package is being fetched.
    bool IsDone() const;
    /// Hears each event as it is noted.
    std::function<void(const std::string&)> onEvent;

    Answers answers;

private:
    void Note(std::string event);
    void OnShowUpdateUI(const EventPtr&);
    void OnNoNeedToDownload(const EventPtr&);
    void OnSetVersionText(const EventPtr& args);
    void OnDownloadComplete(const EventPtr&);
    void OnDownloadFail(const EventPtr&);

    std::vector<std::string> m_events;
    bool m_hasNoNeed = false;
};

}  // namespace Zorlo::Testing
