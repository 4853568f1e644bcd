/// A card in a battle player's hand. Only the hot-update layer deals any.
#pragma once

#include <memory>

#include "engine/base/Enum.h"

namespace Zorlo {

namespace Config {
class CfgBattleCard;
}

ZORLO_ENUM(LCardType, HERO = 1, SOLIDER = 2, CHIEF_SKILL = 3);

struct LCardInfo {
    LCardInfo() = default;
    /// The row is not kept: whoever deals the card fills in every field.
    explicit LCardInfo(const std::shared_ptr<const Config::CfgBattleCard>& /*cfgCard*/) {}

    void Destroy() {}

    int32_t m_cardId = 0;
    LCardType m_cardType = LCardType::SOLIDER;
    int32_t m_CurCD = 0;
    int32_t m_CurCharge = 0;
    int32_t m_skillId = -1;
    std::shared_ptr<const Config::CfgBattleCard> m_cfgCard;
    int32_t m_power = 0;
};

}  // namespace Zorlo
