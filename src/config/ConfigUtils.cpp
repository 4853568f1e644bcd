#include "config/ConfigUtils.h"

#include <cmath>

#include "config/PBData.h"
#include "config/proto/Economy.pb.h"
#include "config/proto/Skills.pb.h"
#include "math/NumberText.h"
#include "math/Rounding.h"
#include "math/SaturatingCast.h"

namespace Zorlo::XUtils {

namespace {

using namespace Config;

/// The first band that holds the wait; the last one takes all that are longer.
const CfgResToDiamond& PriceBandOf(int64_t time) {
    const CfgResToDiamond* band = nullptr;
    for (const auto& [id, row] : PBData::ResToDiamondDic()) {
        band = row.get();
        if (band->time() > time)
            break;
    }
    if (!band)
        throw std::out_of_range("The ResToDiamond table is empty");
    return *band;
}

}  // namespace

std::string GetAtkSpeedText(int32_t skillGeneral) {
    const CfgBattleSkill& skill = *PBData::BattleSkillDic()[PBData::GenKey(skillGeneral, 1)];
    const float seconds = static_cast<float>(skill.colddowmms()) * 0.001f;
    const auto tenths = SaturatingCast<int64_t>(RoundHalfToEven(static_cast<double>(seconds * 10)));
    return NumberText::Fixed(seconds, tenths % 10 == 0 ? 0 : 1);
}

int32_t TimeToDiamond(int64_t time) {
    const CfgResToDiamond& band = PriceBandOf(time);
    // Single precision, in this order: another rounding would move some prices by a diamond.
    const float perSecond = static_cast<float>(band.tscale()) * 0.0001f;
    const float price = perSecond * static_cast<float>(time) + static_cast<float>(band.taddition());
    return SaturatingCast<int32_t>(std::ceil(price));
}

}  // namespace Zorlo::XUtils
