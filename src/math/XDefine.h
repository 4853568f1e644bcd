/// Units, and the lengths of the logic frame and the render frame.
#pragma once

#include <cstdint>

#include "math/Fix64.h"

namespace Zorlo {

class XDefine {
    static constexpr int32_t kLoadFrameRate = 30;
    static constexpr int32_t kLoadMsPerFrame = 33;

public:
    XDefine() = delete;

    static constexpr int32_t UNIT_MM_PER_CM = 10;
    static constexpr float UNIT_CM_PER_MM = 0.1f;
    static constexpr int32_t UNIT_CM_PER_METRE = 100;
    static constexpr float UNIT_METRE_PER_CM = 0.01f;
    static constexpr float UNIT_METRE_PER_MM = 0.001f;
    static constexpr int32_t UNIT_MM_PER_METRE = 1000;
    /// Hundredths of a radian per radian.
    static constexpr int32_t UNIT_CR_PER_RADIAN = 100;
    static constexpr int32_t UNIT_MS_PER_SECOND = 1000;
    static constexpr float UNIT_SECOND_PER_MS = 0.001f;
    static constexpr int32_t UNIT_HUNDRED_PER_HUNDRED = 100;
    static constexpr float UNIT_ONE_PERCENT = 0.01f;

    static constexpr float SOUND_VOLUME = 100;
    static constexpr int32_t BATTLE_DODGE_MAX = 100;
    static constexpr float BATTLE_SHADOW_HIGHT = 0.1f;
    static constexpr int32_t BATTLE_SHAKE_WIDTH = 15;
    static constexpr float BATTLE_SCIENCE_NUM_RATE = 0.0001f;

    // The logic frame.
    static constexpr int32_t UNIT_MS_PER_FRAME = 100;
    static constexpr Fix64 UNIT_SECOND_PER_FRAME = Fix64::One / Fix64::Ten;

    // The render frame. The engine entry rewrites both when it changes the frame rate.
    static inline int32_t RENDER_FRAME_RATE = kLoadFrameRate;
    static inline int32_t DYNAMIC_MS_PER_RENDER_FRAME = kLoadMsPerFrame;

    /// Puts the render frame back as it was at load, for a new client in the same process.
    static void ResetRenderFrame() {
        RENDER_FRAME_RATE = kLoadFrameRate;
        DYNAMIC_MS_PER_RENDER_FRAME = kLoadMsPerFrame;
    }
};

}  // namespace Zorlo
