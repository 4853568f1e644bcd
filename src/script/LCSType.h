/// The types that the script exporter knows: of a built-in's result, a tag's result or a variable.
#pragma once

#include "engine/base/Enum.h"

namespace Zorlo {

/// Script files store these numbers. IEnumerator marks a call that waits.
ZORLO_ENUM(LCSType, Int, Long, Float, Double, Bool, String, LSkillIndex, Object, Dynamic, Void, IEnumerator,
           Table, XVector3, LBuff, LScriptObject, LBulletObject, LEffectObject, LFightObject, LHeroObject,
           LFightScope, LSelector, XTable_LFightObject, List_IXData, CfgBuffParamThreaten,
           CfgBuffParamBleeding, CfgBuffParamCleave, CfgBuffParamNormal, CfgBuffParamNormalEx,
           CfgBuffParamNormalThird, IXData);

}  // namespace Zorlo
