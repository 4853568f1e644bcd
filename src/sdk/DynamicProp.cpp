/*
 * Reads the version anew at each call, so a version that changes during the run shows up in the
 * events that follow.
 */
#include "sdk/DynamicProp.h"

#include "assets/VersionInfo.h"
#include "framework/core/facades/GameConst.h"

namespace Zorlo {

AnalyticsProperties DynamicProp::GetDynamicSuperProperties() {
    const std::shared_ptr<const VersionInfo> version = GameConst::Current().GameVersion;
    AnalyticsProperties properties;
    properties.Add("Game_Version", version ? version->ToString() : std::string());
    return properties;
}

}  // namespace Zorlo
