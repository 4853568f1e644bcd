/// A remote receiver of log lines. The developer tools supply the real one, over UDP.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Delegate.h"
#include "framework/core/log/LogTypes.h"

namespace Zorlo {

/// Closes when it is destroyed.
class ILogCollector {
public:
    virtual ~ILogCollector() = default;
    /// Called on the thread that logs; must not throw.
    virtual void Send(LogLevel level, std::string_view line) = 0;
};

using LogCollectorFactory = Delegate<std::shared_ptr<ILogCollector>(const std::string& ip, int32_t port)>;

}  // namespace Zorlo
