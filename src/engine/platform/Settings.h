/// What the game asks of the frame loop and the screen. A back end honours the wishes that it can.
#pragma once

#include <cstdint>

#include "engine/base/ProcessWide.h"

namespace Zorlo::Engine {

struct EngineSettings {
    int32_t targetFrameRate = 60;  ///< 0 or less: as fast as possible.
    int32_t vSyncCount = 1;        ///< Screen refreshes per frame; 0 does not wait for the screen.
    int32_t antiAliasing = 4;      ///< Samples per pixel; 0 is off.
    int32_t qualityLevel = 0;
    bool screenMaySleep = true;
    bool runInBackground = false;
};

inline EngineSettings& Settings() { return ProcessWide<EngineSettings>(); }

}  // namespace Zorlo::Engine
