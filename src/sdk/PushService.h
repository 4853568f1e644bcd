/// The phone's push-messaging service: a check of its dependencies on the device that completes later,
/// possibly on a worker thread, and listeners for new registration tokens and incoming messages, which it
/// may call from any of its threads. The program installs the one in use.
#pragma once

#include <memory>
#include <string>

#include "engine/base/Delegate.h"

namespace Zorlo {

class PushService {
public:
    using CheckDone = Delegate<void(bool available)>;
    using TextListener = Delegate<void(std::string text)>;

    virtual ~PushService() = default;

    /// Checks, and repairs where it can, what the service needs; `done` hears whether it is available.
    virtual void CheckDependencies(CheckDone done) = 0;
    /// Null removes the listener.
    virtual void SetTokenListener(TextListener listener) = 0;
    virtual void SetMessageListener(TextListener listener) = 0;

    /// Null when none is installed.
    static std::shared_ptr<PushService> Current();
    static void SetCurrent(std::shared_ptr<PushService> service);
};

}  // namespace Zorlo
