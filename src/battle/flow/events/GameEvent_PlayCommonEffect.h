/// The view event that plays effects which the logic does not follow: muzzle flashes, trails and hits.
#pragma once

#include <vector>

#include "framework/core/events/GameEventArgs.h"

namespace Zorlo {

namespace Config {
enum ECAttachId : int;
enum ECEffectType : int;
}  // namespace Config

struct CommonEffectArgs {
    Config::ECEffectType m_effectType{};
    int32_t m_effectId = 0;
    int32_t m_skillId = 0;
    int32_t m_targetObjKey = 0;
    int32_t m_ownerObjKey = 0;
    Config::ECAttachId m_attachPointId{};
    int32_t m_bulletId = 0;
    bool m_bClear = false;
};

/// It belongs to no pool.
struct GameEvent_PlayCommonEffect final : GameEventArgs {
    GameEvent_PlayCommonEffect() : GameEventArgs(ColdEventId::Effect_PlayCommonEffect) {}

    std::vector<CommonEffectArgs> m_argList;
};

}  // namespace Zorlo
