/*
 * Hands out one shared crash reporter and implements the desktop one, which collects log lines in
 * memory. Log stores a line and copies it to the client's log; MakeReport joins the stored lines
 * with the extras of the installed handler. Neither the client's log nor the handler is called
 * with the service's lock held.
 */
#include "sdk/CrashReportSdk.h"

#include <fmt/format.h>

#include "engine/base/ProcessWide.h"
#include "framework/core/log/XLog.h"

namespace Zorlo {

namespace {

struct Installed {
    std::mutex lock;
    std::shared_ptr<CrashReportSdk> service;
};

}  // namespace

std::shared_ptr<CrashReportSdk> CrashReportSdk::Current() {
    Installed& installed = ProcessWide<Installed>();
    const std::scoped_lock lock(installed.lock);
    // Also reached after SetCurrent was given null, so the next caller gets a service with an
    // empty log.
    if (!installed.service)
        installed.service = std::make_shared<DesktopCrashReport>();
    return installed.service;
}

void CrashReportSdk::SetCurrent(std::shared_ptr<CrashReportSdk> service) {
    Installed& installed = ProcessWide<Installed>();
    const std::scoped_lock lock(installed.lock);
    installed.service = std::move(service);
}

void DesktopCrashReport::Log(CrashLogSeverity severity, std::string_view text) {
    {
        const std::scoped_lock lock(m_lock);
        // The text is copied because a string_view does not own its characters.
        m_log.push_back({severity, std::string(text)});
    }
    XLog::XDK(fmt::format("crash report log ({}): {}", EnumName(severity), text));
}

void DesktopCrashReport::SetLogCallbackExtrasHandler(ExtrasHandler handler) {
    const std::scoped_lock lock(m_lock);
    m_extras = std::move(handler);
}

DesktopCrashReport::Report DesktopCrashReport::MakeReport() {
    ExtrasHandler extras;
    {
        const std::scoped_lock lock(m_lock);
        extras = m_extras;
    }
    // The provider writes to this log, so it is asked without the lock.
    Report report;
    if (extras)
        report.extras = extras();
    // Read after the extras, so lines the handler has just logged are included: two stored lines
    // and one from the handler give three.
    report.log = LogLines();
    return report;
}

std::vector<DesktopCrashReport::Line> DesktopCrashReport::LogLines() {
    const std::scoped_lock lock(m_lock);
    return m_log;
}

}  // namespace Zorlo
