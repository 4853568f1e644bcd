/// Gives every analytics event the version of the game that it happened in.
#pragma once

#include "sdk/AnalyticsSdk.h"

namespace Zorlo {

class DynamicProp final : public DynamicSuperPropertiesProvider {
public:
    /// "Game_Version": the installed version's text, or the empty text before one is known.
    AnalyticsProperties GetDynamicSuperProperties() override;
};

}  // namespace Zorlo
