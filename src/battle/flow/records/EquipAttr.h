/// What a hero's equipment adds up to, that of its grade included.
#pragma once

#include "math/Fix64.h"

namespace Zorlo {

struct EquipAttr {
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
};

}  // namespace Zorlo
