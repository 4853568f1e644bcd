/// Starts the hot-update layer's crash-report set-up once per process, and gives crash reports the facts of
/// the device. It lives for the whole process, across logouts.
#pragma once

#include "framework/core/modules/Singleton.h"
#include "sdk/CrashReportSdk.h"

namespace Zorlo {

class XCrashReport final : public Singleton<XCrashReport> {
public:
    /// The first call in the process has the hot-update layer set up crash reporting; later ones do nothing.
    void Init();
    /// Whether Init has run in this process.
    static bool IsInited();

    /// The crash SDK's provider of extras: thirteen facts of the device, always all of them, in a fixed
    /// order.
    static CrashReportSdk::Extras MyLogCallbackExtrasHandler();

    void OnLogout() override {}
    bool KillInstance() override { return false; }
    std::string ToString() const override { return "XCrashReport"; }
};

}  // namespace Zorlo
