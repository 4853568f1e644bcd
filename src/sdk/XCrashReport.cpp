#include "sdk/XCrashReport.h"

#include <fmt/format.h>

#include "engine/base/ProcessWide.h"
#include "engine/platform/Device.h"
#include "engine/platform/Screen.h"
#include "framework/core/hotfix/HotfixMgr.h"

namespace Zorlo {

namespace {

/// Once per process, whatever becomes of the module.
struct Started {
    bool s_bInited = false;
};

}  // namespace

void XCrashReport::Init() {
    bool& s_bInited = ProcessWide<Started>().s_bInited;
    if (s_bInited)
        return;
    s_bInited = true;
    XInterface::HotfixMgr().Invoke("ZHotfix.HotBuggy", "Init");
}

bool XCrashReport::IsInited() { return ProcessWide<Started>().s_bInited; }

CrashReportSdk::Extras XCrashReport::MyLogCallbackExtrasHandler() {
    const std::shared_ptr<CrashReportSdk> sdk = CrashReportSdk::Current();
    sdk->Log(CrashLogSeverity::Log, "extra handler");

    const Engine::DeviceFacts& device = Engine::Device();
    const Engine::ScreenSize& screen = Engine::Screen();
    CrashReportSdk::Extras extras;
    extras.Add("ScreenSolution", fmt::format("{0}x{1}", screen.width, screen.height));
    extras.Add("deviceModel", device.deviceModel);
    extras.Add("deviceName", device.deviceName);
    extras.Add("deviceType", device.deviceType);
    extras.Add("deviceUId", device.deviceUniqueIdentifier);
    extras.Add("gDId", std::to_string(device.graphicsDeviceID));
    extras.Add("gDName", device.graphicsDeviceName);
    extras.Add("gDVdr", device.graphicsDeviceVendor);
    extras.Add("gDVer", device.graphicsDeviceVersion);
    extras.Add("gDVdrID", std::to_string(device.graphicsDeviceVendorID));
    extras.Add("graphicsMemorySize", std::to_string(device.graphicsMemorySizeMB));
    extras.Add("systemMemorySize", std::to_string(device.systemMemoryMB));
    extras.Add("EngineVersion", std::string(Engine::kEngineVersion));

    sdk->Log(CrashLogSeverity::Info, "Package extra data");
    return extras;
}

}  // namespace Zorlo
