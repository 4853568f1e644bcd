/// A hero's statistics with its level, star, equipment and soldiers: see LCalcuFormulaUtils::CalcuHeroAttr.
#pragma once

#include <string>

#include "math/Fix64.h"

namespace Zorlo {

struct HeroAttr {
    Fix64 LeaderShip;
    Fix64 Strength;
    Fix64 Magic;
    Fix64 Stamina;
    Fix64 Agile;
    Fix64 Siege;
    Fix64 TroopsReply;
    Fix64 AngerReply;
    Fix64 PhyCrit;
    Fix64 MagicCrit;
    Fix64 IgnorePhydef;
    Fix64 IgnoreMagdef;
    Fix64 DrainLife;
    Fix64 TreatEffect;
    Fix64 Dodge;
    Fix64 Accuracy;
    Fix64 DmgReduce;  ///< The battle leaves it 0.
    Fix64 SoldierDmg;
    Fix64 SoldierDef;
    Fix64 SoldierRes;
    Fix64 SoldierHp;

    std::string ToString() const;
};

}  // namespace Zorlo
