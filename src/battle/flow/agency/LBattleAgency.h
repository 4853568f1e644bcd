/// The agency's layer that answers the set-up's questions about the local player.
#pragma once

#include "battle/flow/agency/LRefightAgency.h"

namespace Zorlo {

class LBattleAgency : public LRefightAgency {
public:
    void InitFirstBattleBindData() final;
    int32_t CalAiUnitLevel(int32_t masterLv, int32_t unitId, int32_t& starLv) const final;

protected:
    using LRefightAgency::LRefightAgency;
};

}  // namespace Zorlo
