/// The push service of a machine without one: its dependency check completes on a worker thread, and once
/// a token listener is set a stand-in token is reported from another worker thread a moment later.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

#include "sdk/PushService.h"

namespace Zorlo {

class DesktopPush final : public PushService {
public:
    struct Settings {
        bool isAvailable = true;
        /// Empty: one made up for this run.
        std::string token;
    };

    DesktopPush() : DesktopPush(Settings{}) {}
    explicit DesktopPush(Settings settings);
    /// Stops its listeners hearing anything more, and waits for its threads.
    ~DesktopPush() override;

    void CheckDependencies(CheckDone done) override;
    void SetTokenListener(TextListener listener) override;
    void SetMessageListener(TextListener listener) override;

    /// What the listener set now would hear; for tests.
    void ReportToken(std::string token);

private:
    void Spawn(std::function<void(std::stop_token)> work);

    Settings m_settings;
    std::mutex m_lock;
    std::condition_variable_any m_stopped;
    TextListener m_tokenListener;
    TextListener m_messageListener;
    std::vector<std::jthread> m_threads;
};

}  // namespace Zorlo
