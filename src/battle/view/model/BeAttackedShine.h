/// A hit flash: the model turns red (or green) until a restore after a given time.
#pragma once

#include "battle/view/model/BaseShine.h"

namespace Zorlo {

class BeAttackedShine final : public BaseShine {
public:
    static constexpr std::string_view FightObj_Red_Path = "Battle/FightObj_Mat/FightObj_BeAttacked_R.mat";
    static constexpr std::string_view FightObj_Green_Path = "Battle/FightObj_Mat/FightObj_Select_G.mat";

    void InitMaterial();
    /// Red when bHurted, else green.
    void ModifyCoveredColor(bool bHurted);
    /// Restores after that many seconds of game time; a new call starts the wait again.
    void DelayReset(float time);

private:
    static Handle<Engine::Material> selectMatR;
    static Handle<Engine::Material> selectMatG;
};

}  // namespace Zorlo
