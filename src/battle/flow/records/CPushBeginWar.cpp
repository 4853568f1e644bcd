/*
 * Writes a start record as text, side A before side B, each with a heading line followed by its
 * heroes' own text.
 */
#include "battle/flow/records/CPushBeginWar.h"

#include <fmt/core.h>

namespace Zorlo {

namespace {

std::string SideText(char side, int32_t userId, int32_t armyId, int32_t soldierNum,
                     const CPushBeginWar::HeroList& heroes) {
    // Argument 0 is used again before each label, which gives AUserId, AarmyId and ASoldierNum for
    // side A.
    std::string text =
        fmt::format("{0}UserId:{1} {0}armyId:{2} {0}SoldierNum:{3}\n", side, userId, armyId, soldierNum);
    for (const std::shared_ptr<HeroInfo>& hero : heroes)
        text += hero->ToString();
    return text;
}

}  // namespace

std::string CPushBeginWar::ToString() const {
    return SideText('A', AUserId, AarmyId, ASoldierNum, AHeroList) +
           SideText('B', BUserId, BarmyId, BSoldierNum, BHeroList);
}

}  // namespace Zorlo
