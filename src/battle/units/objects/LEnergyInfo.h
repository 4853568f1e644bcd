/// A side's account of forage, from which its cards are paid. It keeps no balance, so every card is free.
#pragma once

#include "battle/flow/LBattleSide.h"
#include "framework/core/pools/IHolderWidget.h"

namespace Zorlo {

enum class LCardType : int32_t;

class LEnergyInfo final : public IHolderWidget {
public:
    explicit LEnergyInfo(LBattleSide battleSide) : m_battleSide(battleSide) {}

    LBattleSide battleSide() const { return m_battleSide; }

    void DoBegin() override {}
    void DoEnd() override {}
    void Destroy() {}
    void OnRun(int32_t /*deltaTimeMS*/) {}
    bool ModifyForage(int32_t /*cardId*/, LCardType /*type*/, int32_t /*addEnergy*/) { return true; }

private:
    LBattleSide m_battleSide;
};

}  // namespace Zorlo
