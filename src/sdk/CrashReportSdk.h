/// The platform's crash reporting: it has a log of its own, which goes with every report, and asks a
/// provider for extra facts to attach. The program installs the service in use; until it does, a desktop
/// one stands in.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/base/Enum.h"
#include "framework/core/containers/XMap.h"

namespace Zorlo {

ZORLO_ENUM(CrashLogSeverity, Log, Info, Warning, Error);

class CrashReportSdk {
public:
    using Extras = XMap<std::string, std::string>;
    using ExtrasHandler = Delegate<Extras()>;

    virtual ~CrashReportSdk() = default;

    virtual void Log(CrashLogSeverity severity, std::string_view text) = 0;
    /// Null removes the provider.
    virtual void SetLogCallbackExtrasHandler(ExtrasHandler handler) = 0;

    static std::shared_ptr<CrashReportSdk> Current();
    /// Null goes back to a fresh desktop service.
    static void SetCurrent(std::shared_ptr<CrashReportSdk> service);
};

/// Keeps its log in memory and copies it to the SDK channel of the client's log; a report is what it would
/// send: its log and the provider's extras.
class DesktopCrashReport final : public CrashReportSdk {
public:
    struct Line {
        CrashLogSeverity severity;
        std::string text;
    };
    struct Report {
        std::vector<Line> log;
        Extras extras;
    };

    void Log(CrashLogSeverity severity, std::string_view text) override;
    void SetLogCallbackExtrasHandler(ExtrasHandler handler) override;

    /// Asks the provider, if there is one, for the extras of a report made now.
    Report MakeReport();
    std::vector<Line> LogLines();

private:
    std::mutex m_lock;
    std::vector<Line> m_log;
    ExtrasHandler m_extras;
};

}  // namespace Zorlo
