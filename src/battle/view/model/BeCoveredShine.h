/// Marks a unit that lies inside the area of a skill being aimed: red for a hurting skill, green for one
/// that heals or strengthens.
#pragma once

#include "battle/view/model/BaseShine.h"

namespace Zorlo {

class BeCoveredShine final : public BaseShine {
public:
    static constexpr std::string_view kRedPath = "Battle/FightObj_Mat/FightObj_Select_R.mat";
    static constexpr std::string_view kGreenPath = "Battle/FightObj_Mat/FightObj_Select_G.mat";

    /// Collects the model's renderers, leaving effects and particles alone, and loads the two templates
    /// when they are not loaded.
    void InitMaterial();
    /// Red when bHurted, else green.
    void ModifyCoveredColor(bool bHurted);

private:
    static Handle<Engine::Material> selectMatR;
    static Handle<Engine::Material> selectMatG;
};

}  // namespace Zorlo
